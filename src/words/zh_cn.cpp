// Every text in Simplified Chinese, as the Chinese client (WeGame) writes it: the analysis, the
// console, the launcher, the data service and the memory.
#include "analysis/analysis_words.h"
#include "analysis/memory_words.h"
#include "console/console_words.h"
#include "launcher/launcher_words.h"
#include "service/service_words.h"
#include "words/words.h"

namespace qv {
// A namespace of its own: the demo compiles every language in one file.
namespace zh_cn {

// The placeholders are named, so their order may differ from the English: traits has
// 近{of}场中{count}场 where English has "{count} of {of}". The names can differ too. points_large
// counts in 万, ten thousands, through {w}, and English counts in thousands through {k}, so 120,000
// points are 12万点 here and "120k pts" there. In record and champ_record {w} is the number of wins
// instead. Some chat texts hold {who}, whose words are in the who member: low_win_rate with 10
// games and 40 percent reads 这个玩家近10场排位胜率为40%.
constexpr AnalysisWords ANALYSIS = {
    .positions = {"上路", "打野", "中路", "下路", "辅助", "未知"},
    .position_short = {"上单", "打野", "中单", "下路", "辅助", ""},
    .modes = {"大乱斗", "排位", "其他"},
    .pools = {"", "分散", "集中"},
    .who = "这个玩家",
    .chat_sep = "，",
    .chat_mark = "需要预警，",
    .chat = {{
        {FindingKind::unidentified, "{who}信息未获取"},
        {FindingKind::private_history, "{who}战绩未公开"},
        {FindingKind::aram_only, "{who}是个乱斗哥，近{n}场游戏全部为大乱斗"},
        {FindingKind::no_ranked, "过去{n}场无排位"},
        {FindingKind::mostly_aram, "近{n}场游戏有{count}场为大乱斗"},
        {FindingKind::low_win_rate, "{who}近{n}场排位胜率为{pct}%"},
        {FindingKind::main_elsewhere, "{who}近{n}场排位主玩{pos}"},
        {FindingKind::scattered_pool, "英雄池分散，近{n}场排位用了{count}个英雄"},
        {FindingKind::scattered_positions, "{who}近{n}场排位位置分散"},
        {FindingKind::low_damage, "有{count}场伤害不足{low_damage}"},
        {FindingKind::hidden, ""},
    }},
    .row = "对面{short}{tags}",
    .tag_sep = "、",
    .row_sep = "，",
    .opponent = {{
        {FindingKind::aram_player, "乱斗哥"},
        {FindingKind::little_ranked, "只打了{count}场排位"},
        {FindingKind::plays_elsewhere, "主玩{pos}的"},
        {FindingKind::opponent_scattered, "位置分散"},
        {FindingKind::opponent_win_rate, "胜率{pct}%"},
    }},
    .warn_sep = " · ",
    .console = {{
        {FindingKind::main_elsewhere, "主玩{pos}"},
        {FindingKind::scattered_positions, "位置分散"},
        {FindingKind::low_damage, "{count}场伤害<{low_damage}"},
        {FindingKind::no_aram, "近{n}场无大乱斗"},
        {FindingKind::few_ranked, "过去{n}场仅{count}场排位"},
        {FindingKind::slump, "近{n}场排位{count}胜{losses}负"},
    }},
    .tags = {{{"good", "靠谱"},
              {"friendly", "友善"},
              {"toxic", "喷子"},
              {"feeder", "送人头"},
              {"afk", "挂机"},
              {"troll", "捣乱"}}},
    .just_now = "刚刚",
    .minutes_ago = "{n}分钟前",
    .hours_ago = "{n}小时前",
    .days_ago = "{n}天前",
    .met_games = "{n}次",
    .same_side = "同队",
    .other_side = "对手",
    .won = "我方胜",
    .lost = "我方负",
    .he_played = "他用{champ}",
    .tiers = {"坚韧黑铁", "英勇黄铜", "不屈白银", "荣耀黄金", "华贵铂金", "流光翡翠", "璀璨钻石",
              "超凡大师", "傲世宗师", "最强王者"},
    .unranked = "未定级",
    .lp = "{n}点",
    .solo = "单双",
    .flex = "灵活",
    .record = "{queue} {w}胜{l}负",
    .win_streak = "{n}连胜",
    .loss_streak = "{n}连败",
    .champ_first = "本英雄 首次",
    .champ_record = "本英雄 {n}场{w}胜",
    .champ_none = "本英雄 近{n}场未用",
    .season_record = "{w}胜{l}负 {rate}%",
    .season_highest = "最高 {tier}",
    .season_previous = "上赛季 {tier}",
    .mastery_in_hand = "{champ} {level}级 {points}",
    .mastery_none = "{champ} 无熟练度",
    .mastery_best = "擅长 {champs}",
    .points = "{n}点",
    .points_large = "{w}万点",
    .traits = {"绝活{champ}（近{of}场中{count}场）", "绝活{champ}（熟练度占{count}%）",
               "{champ}老手（近{of}场中{count}场）", "{champ}老手（{count}级 {points}）",
               "首次用{champ}", "{champ}生疏（近{of}场未用）", "距上局{count}小时",
               "久未上线（距上局{count}天）", "少打排位（近{of}场中{count}场）"},
    .notes = {"", "信息未获取", "战绩未公开", "战绩读取失败", "名字已隐藏"},
    .troubles = {"", "客户端无响应", "客户端回答 HTTP {status}", "客户端回答无法解析"},
    .trouble_sep = "：",
    .champ_select_unread = "读取选人阶段失败：{why}",
    .unknown_player = "未知玩家",
    .you = "（你）",
    .refused_host = "边界拦截：拒绝访问非本机地址 '{host}'",
    .refused_method = "边界拦截：只允许 GET，收到 {method}",
};

constexpr ConsoleWords CONSOLE = {
    .team = "队友速览",
    .opponents = "对方速览",
    .self = "个人速览",
    .friends = "好友速览",
    .head = " {title} · 过去 {n} 场",
    .modes_label = "   模式    ",
    .ranked_label = "   排位    ",
    .rank_label = "   段位    ",
    .champs_label = "   英雄    ",
    .roles_label = "   位置    ",
    .warn_label = "   预警    ⚠ ",
    .met_label = "   遇见    ",
    .marks_label = "   标记    ",
    .data_label = "   数据    ",
    .why_label = "   原因    ",
    .season_label = "   赛季    ",
    .mastery_label = "   熟练    ",
    .traits_label = "   特点    ",
    .no_games = "无最近对局",
    .modes_line = "过去{total}场：{modes}",
    .no_ranked = "无排位记录",
    .ranked_line = "{w}胜 {l}负   {rate}",
    .undecided = "    (未判定 {n})",
    .champ_total = "\u3000（共{n}个英雄",
    .champ_total_tag = "·{tag}）",
    .champ_total_end = "）",
    .mark_scattered = "    （位置分散）",
    .mark_main = "    （主玩{pos}）",
    .enemy_prefix = "对手",
    .autofill = "  补位",
    .title_failed = "   （战绩读取失败）",
    .title_hidden = "   （名字已隐藏，进入游戏后分析）",
    .title_private = "   （战绩未公开）",
    .no_entries = "  （没有可显示的队友：选人阶段已结束，或客户端尚未列出队友）",
    .opponents_header = " 〔 对 方 〕",
    .opponents_hidden = " 对方 {n} 人的名字/ID 在选人阶段被隐藏，无法查询",
    .took = " 用时 {s}s",
    .tail_private = " · {n} 名{who}战绩未公开",
    .tail_failed = " · {n} 名{who}战绩读取失败",
    .who_teammates = "队友",
    .who_opponents = "对手",
    .who_players = "玩家",
    .who_friends = "好友",
    .summary = " 总结",
    .friend_line = " {name} 需要预警，{text}",
    .nothing_to_warn = " 没有需要预警的玩家。",
    .four_fine = " 四个队友均无异常。",
    .none_to_analyse = " 没有可分析的队友。",
    .n_fine = " {n} 名队友均无异常。",
    .others_fine = " 其余 {n} 名队友均无异常。",
    .hidden_mates = " {n} 名队友名字已隐藏，进入游戏后分析",
    .failed_mates = " {n} 名队友战绩读取失败，无从判断",
    .party = " 组队：{names}",
    .likely_premade = " 可能开黑：{names}",
    .list_sep = "、",
    .swap_aram = " 换位建议：大乱斗没有分路，不适用",
    .swap_nothing = " 换位建议：无从比较（没有已分析且有分路的队友）",
    .swap_moves = " 换位建议：{before}/{n} 人在主玩位置 → 换后 {after}/{n}",
    .swap_none_of = " 换位建议：没有（已分析的 {n} 人中 {before} 人在主玩位置）",
    .swap_none = " 换位建议：没有（{before}/{n} 人在主玩位置）",
    .start_watch = "已在监听选人阶段（端口 {port}，凭据来源 {source}）。Ctrl+C 退出。",
    .start_once = "查看一次选人阶段（端口 {port}，凭据来源 {source}）…",
    .not_in_champ_select = "当前不在选人阶段。",
    .bye = "\n退出。",
    .lost_answering = "客户端无响应，等待它恢复…",
    .lost_closed = "客户端已关闭，等待重新启动…",
    .lost_answering_once = "客户端无响应。",
    .lost_closed_once = "客户端已关闭。",
    .reconnected = "[info] 已重新连接客户端（端口 {port}）",
    .preloaded = "[ready] 已预加载字典，等待选人阶段…",
    .waiting_client = "英雄联盟客户端没有运行，等它启动…（Ctrl+C 退出）",
    .not_running = "英雄联盟客户端没有运行。",
    .diagnosis = "[诊断] playerChampionSelections {n} 条",
    .looking_up = "\n 进入对局，开始查询对方 {n} 人…",
    .memory = "[记忆] {line}",
    .not_logged_in = "未登录，无法查询。",
    .account = "账号: {name}  Lv.{level}",
    .no_friends = "好友列表为空。",
    .forgot = "已删除记下的对局和标记（{file}）。",
    .forget_failed = "没能删除 {file}：{why}",
    .exported = "已导出到 {file}",
    .export_failed = "导出失败：{why}",
    .usage = "用法：teammates [--once | --self | --friends] [--lang {codes}]\n",
    .help = {{
        {"（无选项）", "监听客户端：每次选人阵容变化时报告队友，每局报告一次对手"},
        {"--once", "只看一次选人阶段"},
        {"--self", "报告自己的近期战绩"},
        {"--friends", "报告好友的近期战绩"},
        {"--lang {codes}", "报告的语言（默认随客户端）"},
        {"--export 文件", "把记下的玩家标记导出为 CSV（- 写到标准输出）"},
        {"--forget", "删除记下的对局和标记"},
        {"--help", "显示本说明"},
        {"--version", "显示版本"},
    }},
    .memory_back = "[记忆] 已恢复正常",
    .folder_question =
        "\n"
        "没能自动找到英雄联盟的安装目录。\n"
        "请把它粘贴到这里（例如 C:\\WeGameApps\\英雄联盟 或 E:\\LOL\\LOL(26)）\n"
        "直接回车则退出：\n",
    .no_such_folder = "这个目录不存在：{folder}",
    .not_client_folder =
        "目录存在，但里面找不到 lockfile 或客户端日志，\n"
        "请确认选的是客户端根目录（国际服是 ...\\League of Legends）。",
    .no_credentials =
        "拿不到客户端凭据。\n"
        "\n"
        "请依次检查：\n"
        "  1) 英雄联盟客户端是否已启动并登录到大厅\n"
        "  2) 客户端刚启动时日志还没写完，等 10 秒再试\n"
        "  3) 如果提示权限不足，右键程序 → 以管理员身份运行\n"
        "\n"
        "已尝试的安装目录:",
    .export_read_only = "{file} 是只读文件，未覆盖",
    .export_not_written = "无法写入 {file}",
    .forget_in_use = "无法删除 {file}（{os}；另一个 Quorvane 程序正在使用它时，请先关闭它）",
};

// The labels 设置游戏路径, 重试 and 换一个端口 appear again inside client_no_install and port_advice, so a new
// label has to be changed in both places. The quotes around them are curly, which need no escape,
// while a plain one would end the literal. --mock, --port, --lang, DATA_PORT, lockfile,
// LeagueClient and web are names the user types or looks for on disk, so they stay untranslated.
// Backslashes in the example paths are doubled in the source and show as one. The \n breaks are
// part of the text and the breaks between adjacent literals are not.
constexpr LauncherWords LAUNCHER = {
    .lang_auto = "自动",
    .lang_name = "中文",
    .running = "运行中",
    .page_open = "数据界面已在浏览器中打开",
    .no_browser = "没能打开浏览器，请手动访问 {url}",
    .open_page = "进入",
    .change_path = "设置游戏路径",
    .client_looking = "正在查找英雄联盟客户端…",
    .client_no_install = "没找到游戏目录：请点下面的“设置游戏路径”",
    .client_not_running = "等待英雄联盟客户端启动…",
    .client_not_answering = "客户端没有响应，等待它恢复…",
    .client_connected = "已连接英雄联盟客户端",
    .client_champ_select = "已连接：选人阶段",
    .client_in_game = "已连接：对局中",
    .ok = "确定",
    .cancel = "取消",
    .not_found_title = "找不到英雄联盟",
    .not_found_text =
        "没有自动找到游戏安装目录。\n"
        "\n"
        "如果游戏装在非默认位置，请在下一步选择它的安装目录。\n"
        "（只选一次，以后会记住）",
    .chooser_title = "请选择英雄联盟（或 WeGame 里的英雄联盟）安装目录",
    .wrong_folder_title = "目录不对",
    .wrong_folder_text =
        "这个目录里没找到游戏客户端文件。\n"
        "\n"
        "请选择包含 lockfile 或 LeagueClient 文件夹的那一层，\n"
        "例如：\n"
        "  C:\\WeGameApps\\英雄联盟\n"
        "  D:\\Riot Games\\League of Legends",
    .saved_title = "已保存",
    .saved_text = "游戏路径已更新，重启程序后生效。",
    .no_folder = "没有设置游戏目录，无法启动",
    .pick_again = "重新选择游戏目录",
    .close = "关闭",
    .retry = "重试",
    .save_failed_title = "保存失败",
    .no_settings_folder = "没能创建设置目录 {path}：{why}",
    .not_written = "没能写入 {path}",
    .folder_this_run_only = "这次运行会使用所选目录，但不会被记住，下次打开需要重新选择。",
    .folder_not_applied = "这次选的游戏目录没有生效，也不会被记住。",
    .lang_this_run_only = "所选语言只在这次运行中有效，下次打开需要重新选择。",
    .no_permission = "没有写入权限",
    .file_in_the_way = "路径上有同名的文件",
    .read_only = "磁盘是只读的",
    .unknown_reason = "未知原因",
    .error_number = "错误 {n}",
    .bad_port = "数据端口设置无效：DATA_PORT={text}",
    .service_failed = "数据服务启动失败: {what}",
    .service_failed_line = "数据服务没能启动：{what}",
    .bad_arguments_advice =
        "启动参数只认 --mock、--port <端口> 和 --lang zh|en，请去掉其他参数后重新打开。",
    .no_page_what = "找不到网页文件：{path}",
    .no_page_advice = "请把压缩包完整解压，让 web 文件夹和程序留在同一个文件夹里，然后重新打开。",
    // Broken by hand: FLTK wraps only at spaces, which Chinese has few of.
    .port_advice =
        "端口 {port} 可能已被其他程序占用。\n"
        "关掉那个程序后点“重试”；\n"
        "或点“换一个端口”，让 Quorvane 改用别的端口并记住它。",
    .other_port = "换一个端口",
    .port_this_run_only = "这次运行使用端口 {port}，但不会被记住，下次打开还会先试原来的端口。",
};

// The two addresses in running line up by column, not by character: 服务已启动： is six wide characters,
// 12 columns, and one space, and 接口： is 6 columns and seven spaces, so both reach 13. other_site
// and option_lang say the same thing in Chinese and in English within one string, so a change of
// meaning has to be made to both halves. The literals of other_site are joined with nothing
// between them, which is why the first ends in a space. bad_method names the refused method, and
// method has no placeholder for it.
constexpr ServiceWords SERVICE = {
    .no_credentials = "拿不到客户端凭据。",
    .not_reachable = "客户端未启动或已重启，等待重新连接",
    .not_answering = "客户端无响应，等待它恢复",
    .busy = "客户端忙",
    .running =
        "服务已启动： {base}\n"
        "接口：       {base}/api/state\n"
        "Ctrl+C 退出",
    .mock_loaded = "[mock] 已载入假数据（选人阶段 + 对手 5 人）",
    .bye = "\n退出。",
    .stopped = "数据服务已停止: ",
    .listen_failed = "无法监听 {address}：{why}",
    .port_range = "端口号须在 0 到 65535 之间",
    .about = "Quorvane 数据服务",
    .option_mock = "用假数据，方便前端开发",
    .option_port = "监听的端口",
    .option_lang = "文档的语言（默认随客户端） / the document's language",
    .one_host = "请求须带且只带一个 Host",
    .other_host = "此服务只应答发往 127.0.0.1:{port} 的请求",
    .other_site =
        "接口不应答其他网站页面的请求 / The API does not answer requests from another "
        "site's page",
    .bad_method = "不支持的请求方法 ({method})",
    .bad_request = "请求格式错误",
    .not_found = "找不到文件",
    .no_listing = "无法列出这个目录",
    .listing_title = "目录 {path}",
    .bad_id = "玩家标识无效",
    .not_json = "请求内容不是 JSON 对象",
    .bad_tags = "tags 须是标签名的数组",
    .unknown_tag = "未知标签：{x}",
    .bad_note = "note 须是文本",
    .long_note = "备注最多 {x} 个字",
    .not_saved = "未保存：{x}",
    .no_header = "写入请求须带 X-Quorvane: write",
    .too_large = "请求内容过大（最多 {x} 字节）",
    .not_json_type = "请求内容须是 application/json",
    .method = "不支持的请求方法",
};

// corrupt, corrupt_kept and damaged_moved are stages of one event, and their wording has to stay
// apart: corrupt says the file will be moved aside (将移到一旁), corrupt_kept that it could not be,
// with the system's reason in {os}, and damaged_moved that it has been moved (已移到) and a new one
// made. The fragments have no closing full stop, since they fit inside unavailable:
// 记忆暂不可用：磁盘已满，无法写入 X. notice_sep is the full-width ；, which brings its own spacing, so no space
// follows it as in English.
constexpr MemoryWords MEMORY = {
    .unavailable = "记忆暂不可用：{why}",
    .no_folder = "无法建立文件夹 {file}",
    .read_only = "无法写入 {file}（文件或文件夹只读，或无权限）",
    .full = "磁盘已满，无法写入 {file}",
    .busy = "{file} 正被其他程序占用",
    .corrupt = "{file} 已损坏，将移到一旁",
    .corrupt_kept = "{file} 已损坏，且无法移到一旁（{os}）",
    .too_new = "{file} 由更新版本的程序建立（版本 {version}，本程序只认到 {known}），未作改动",
    .io_error = "读写 {file} 时出错",
    .damaged_moved = "玩家记录文件已损坏，已移到 {file}，并新建了一个",
    .journal_moved = "玩家记录的日志文件没有对应的数据库，已移到 {file}，并新建了一个",
    .other_folder = "无法建立文件夹 {usual}，玩家记录存放在 {folder}",
    .notice_sep = "；",
};

// ANALYSIS and the other names are found in namespace zh_cn first, so these are the Chinese tables
// even where another language's tables of the same names are in the same compilation. The order is
// that of the members of Words, and the references are bound at compile time, so no work is left
// for program start.
constexpr Words WORDS{ANALYSIS, CONSOLE, LAUNCHER, SERVICE, MEMORY};

}  // namespace zh_cn

// words_for comes here for Lang::zh and for a value that matches none of its cases, so these are
// the words a caller gets when no other language is picked. The name and the empty parameter list
// have to match the declaration in words.cpp. What is returned is a reference to a constant that
// lives as long as the program, so callers neither free nor copy it.
const Words& zh_cn_words() { return zh_cn::WORDS; }

}  // namespace qv
