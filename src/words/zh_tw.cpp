// Every text in Traditional Chinese, as players on the Taiwan, Hong Kong and
// Macau servers write it: the analysis, the console, the launcher, the data
// service and the memory.
#include "analysis/analysis_words.h"
#include "analysis/memory_words.h"
#include "console/console_words.h"
#include "launcher/launcher_words.h"
#include "service/service_words.h"
#include "words/words.h"

namespace qv {
// A namespace of its own: the demo compiles every language in one file.
namespace zh_tw {

constexpr AnalysisWords ANALYSIS = {
    .positions = {"上路", "打野", "中路", "下路", "輔助", "未知"},
    .position_short = {"上路", "打野", "中路", "下路", "輔助", ""},
    .modes = {"隨機單中", "積分", "其他"},
    .pools = {"", "分散", "集中"},
    .who = "這個玩家",
    .chat_sep = "，",
    .chat_mark = "需要注意，",
    .chat = {{
        {FindingKind::unidentified, "{who}資料未取得"},
        {FindingKind::private_history, "{who}對戰紀錄未公開"},
        {FindingKind::aram_only, "{who}是單中玩家，近{n}場全是隨機單中"},
        {FindingKind::no_ranked, "過去{n}場沒有積分"},
        {FindingKind::mostly_aram, "近{n}場有{count}場是隨機單中"},
        {FindingKind::low_win_rate, "{who}近{n}場積分勝率為{pct}%"},
        {FindingKind::main_elsewhere, "{who}近{n}場積分主玩{pos}"},
        {FindingKind::scattered_pool, "英雄池分散，近{n}場積分用了{count}隻英雄"},
        {FindingKind::scattered_positions, "{who}近{n}場積分位置分散"},
        {FindingKind::low_damage, "有{count}場傷害不到{low_damage}"},
        {FindingKind::hidden, ""},
    }},
    .row = "對面{short}{tags}",
    .tag_sep = "、",
    .row_sep = "，",
    .opponent = {{
        {FindingKind::aram_player, "單中玩家"},
        {FindingKind::little_ranked, "只打了{count}場積分"},
        {FindingKind::plays_elsewhere, "主玩{pos}的"},
        {FindingKind::opponent_scattered, "位置分散"},
        {FindingKind::opponent_win_rate, "勝率{pct}%"},
    }},
    .warn_sep = " · ",
    .console = {{
        {FindingKind::main_elsewhere, "主玩{pos}"},
        {FindingKind::scattered_positions, "位置分散"},
        {FindingKind::low_damage, "{count}場傷害<{low_damage}"},
        {FindingKind::no_aram, "近{n}場沒有隨機單中"},
        {FindingKind::few_ranked, "過去{n}場只有{count}場積分"},
        {FindingKind::slump, "近{n}場積分{count}勝{losses}敗"},
    }},
    .tags = {{{"good", "可靠"},
              {"friendly", "友善"},
              {"toxic", "嘴砲"},
              {"feeder", "送頭"},
              {"afk", "掛網"},
              {"troll", "搗亂"}}},
    .just_now = "剛剛",
    .minutes_ago = "{n}分鐘前",
    .hours_ago = "{n}小時前",
    .days_ago = "{n}天前",
    .met_games = "{n}次",
    .same_side = "同隊",
    .other_side = "對手",
    .won = "我方勝",
    .lost = "我方敗",
    .he_played = "他用{champ}",
    .tiers = {"鐵牌", "銅牌", "銀牌", "金牌", "白金", "翡翠", "鑽石", "大師", "宗師", "菁英"},
    .unranked = "未排名",
    .lp = "{n}分",
    .solo = "單雙",
    .flex = "彈性",
    .record = "{queue} {w}勝{l}敗",
    .win_streak = "{n}連勝",
    .loss_streak = "{n}連敗",
    .champ_first = "本英雄 首次",
    .champ_record = "本英雄 {n}場{w}勝",
    .champ_none = "本英雄 近{n}場未用",
    .season_record = "{w}勝{l}敗 {rate}%",
    .season_highest = "最高 {tier}",
    .season_previous = "上賽季 {tier}",
    .mastery_in_hand = "{champ} {level}級 {points}",
    .mastery_none = "{champ} 無熟練度",
    .mastery_best = "擅長 {champs}",
    .points = "{n}點",
    .points_large = "{w}萬點",
    .traits = {"絕活{champ}（近{of}場中{count}場）", "絕活{champ}（熟練度佔{count}%）",
               "{champ}老手（近{of}場中{count}場）", "{champ}老手（{count}級 {points}）",
               "首次用{champ}", "{champ}生疏（近{of}場未用）", "距上一場{count}小時",
               "久未上線（距上一場{count}天）", "少打積分（近{of}場中{count}場）"},
    .notes = {"", "資料未取得", "對戰紀錄未公開", "對戰紀錄讀取失敗", "名字已隱藏"},
    .troubles = {"", "客戶端沒有回應", "客戶端回應 HTTP {status}", "客戶端的回應無法解讀"},
    .trouble_sep = "：",
    .champ_select_unread = "讀取選角階段失敗：{why}",
    .unknown_player = "未知玩家",
    .you = "（你）",
    .refused_host = "邊界攔截：拒絕存取非本機位址 '{host}'",
    .refused_method = "邊界攔截：只允許 GET，收到 {method}",
};

constexpr ConsoleWords CONSOLE = {
    .team = "隊友速覽",
    .opponents = "對方速覽",
    .self = "個人速覽",
    .friends = "好友速覽",
    .head = " {title} · 過去 {n} 場",
    .modes_label = "   模式    ",
    .ranked_label = "   積分    ",
    .rank_label = "   牌位    ",
    .champs_label = "   英雄    ",
    .roles_label = "   位置    ",
    .warn_label = "   注意    ⚠ ",
    .met_label = "   遇過    ",
    .marks_label = "   標記    ",
    .data_label = "   資料    ",
    .why_label = "   原因    ",
    .season_label = "   賽季    ",
    .mastery_label = "   熟練度  ",
    .traits_label = "   特點    ",
    .no_games = "沒有最近的對戰",
    .modes_line = "過去{total}場：{modes}",
    .no_ranked = "沒有積分紀錄",
    .ranked_line = "{w}勝 {l}敗   {rate}",
    .undecided = "    (未判定 {n})",
    .champ_total = "\u3000（共{n}隻英雄",
    .champ_total_tag = "·{tag}）",
    .champ_total_end = "）",
    .mark_scattered = "    （位置分散）",
    .mark_main = "    （主玩{pos}）",
    .enemy_prefix = "對手",
    .autofill = "  補位",
    .title_failed = "   （對戰紀錄讀取失敗）",
    .title_hidden = "   （名字已隱藏，進入遊戲後分析）",
    .title_private = "   （對戰紀錄未公開）",
    .no_entries = "  （沒有可顯示的隊友：選角階段已結束，或客戶端還沒列出隊友）",
    .opponents_header = " 〔 對 方 〕",
    .opponents_hidden = " 對方 {n} 人的名字/ID 在選角階段被隱藏，無法查詢",
    .took = " 用時 {s}s",
    .tail_private = " · {n} 名{who}對戰紀錄未公開",
    .tail_failed = " · {n} 名{who}對戰紀錄讀取失敗",
    .who_teammates = "隊友",
    .who_opponents = "對手",
    .who_players = "玩家",
    .who_friends = "好友",
    .summary = " 總結",
    .friend_line = " {name} 需要注意，{text}",
    .nothing_to_warn = " 沒有需要注意的玩家。",
    .four_fine = " 四個隊友都沒有異常。",
    .none_to_analyse = " 沒有可分析的隊友。",
    .n_fine = " {n} 名隊友都沒有異常。",
    .others_fine = " 其餘 {n} 名隊友都沒有異常。",
    .hidden_mates = " {n} 名隊友名字已隱藏，進入遊戲後分析",
    .failed_mates = " {n} 名隊友對戰紀錄讀取失敗，無從判斷",
    .party = " 組隊：{names}",
    .likely_premade = " 可能是揪團：{names}",
    .list_sep = "、",
    .swap_aram = " 換位建議：隨機單中沒有分路，不適用",
    .swap_nothing = " 換位建議：無從比較（沒有已分析且有分路的隊友）",
    .swap_moves = " 換位建議：{before}/{n} 人在主玩位置 → 換後 {after}/{n}",
    .swap_none_of = " 換位建議：沒有（已分析的 {n} 人中 {before} 人在主玩位置）",
    .swap_none = " 換位建議：沒有（{before}/{n} 人在主玩位置）",
    .start_watch = "已在監看選角階段（連接埠 {port}，憑證來源 {source}）。Ctrl+C 結束。",
    .start_once = "查看一次選角階段（連接埠 {port}，憑證來源 {source}）…",
    .not_in_champ_select = "目前不在選角階段。",
    .bye = "\n結束。",
    .lost_answering = "客戶端沒有回應，等它恢復…",
    .lost_closed = "客戶端已關閉，等它重新啟動…",
    .lost_answering_once = "客戶端沒有回應。",
    .lost_closed_once = "客戶端已關閉。",
    .reconnected = "[info] 已重新連上客戶端（連接埠 {port}）",
    .preloaded = "[ready] 已預先載入字典，等待選角階段…",
    .waiting_client = "英雄聯盟客戶端沒有在執行，等它啟動…（Ctrl+C 結束）",
    .not_running = "英雄聯盟客戶端沒有在執行。",
    .diagnosis = "[診斷] playerChampionSelections {n} 筆",
    .looking_up = "\n 進入對戰，開始查詢對方 {n} 人…",
    .memory = "[記憶] {line}",
    .not_logged_in = "尚未登入，無法查詢。",
    .account = "帳號: {name}  Lv.{level}",
    .no_friends = "好友名單是空的。",
    .forgot = "已刪除記下的對戰和標記（{file}）。",
    .forget_failed = "沒能刪除 {file}：{why}",
    .exported = "已匯出到 {file}",
    .export_failed = "匯出失敗：{why}",
    .usage = "用法：teammates [--once | --self | --friends] [--lang {codes}]\n",
    .help = {{
        {"（無選項）", "監看客戶端：每次選角陣容變動時報告隊友，每場報告一次對手"},
        {"--once", "只看一次選角階段"},
        {"--self", "報告自己最近的對戰紀錄"},
        {"--friends", "報告好友最近的對戰紀錄"},
        {"--lang {codes}", "報告的語言（預設跟隨客戶端）"},
        {"--export 檔案", "把記下的玩家標記匯出成 CSV（- 寫到標準輸出）"},
        {"--forget", "刪除記下的對戰和標記"},
        {"--help", "顯示本說明"},
        {"--version", "顯示版本"},
    }},
    .memory_back = "[記憶] 已恢復正常",
    .folder_question =
        "\n"
        "沒能自動找到英雄聯盟的安裝資料夾。\n"
        "請把它貼到這裡（例如 C:\\Garena\\Games\\32775 或 D:\\Riot Games\\League of Legends）\n"
        "直接按 Enter 則結束：\n",
    .no_such_folder = "這個資料夾不存在：{folder}",
    .not_client_folder =
        "資料夾存在，但裡面找不到 lockfile 或客戶端記錄檔，\n"
        "請確認選的是客戶端的根資料夾（例如 ...\\League of Legends）。",
    .no_credentials =
        "拿不到客戶端憑證。\n"
        "\n"
        "請依序檢查：\n"
        "  1) 英雄聯盟客戶端是否已啟動並登入到大廳\n"
        "  2) 客戶端剛啟動時記錄檔還沒寫完，等 10 秒再試\n"
        "  3) 如果提示權限不足，在程式上按右鍵 → 以系統管理員身分執行\n"
        "\n"
        "已嘗試的安裝資料夾:",
    .export_read_only = "{file} 是唯讀檔案，未覆寫",
    .export_not_written = "無法寫入 {file}",
    .forget_in_use = "無法刪除 {file}（{os}；如果另一個 Quorvane 程式正在使用它，請先關閉它）",
};

constexpr LauncherWords LAUNCHER = {
    .lang_auto = "自動",
    .lang_name = "繁體中文",
    .running = "執行中",
    .page_open = "資料頁面已在瀏覽器中開啟",
    .no_browser = "沒能開啟瀏覽器，請手動前往 {url}",
    .open_page = "進入",
    .change_path = "設定遊戲路徑",
    .client_looking = "正在尋找英雄聯盟客戶端…",
    .client_no_install = "找不到遊戲資料夾：請按下面的「設定遊戲路徑」",
    .client_not_running = "等待英雄聯盟客戶端啟動…",
    .client_not_answering = "客戶端沒有回應，等它恢復…",
    .client_connected = "已連上英雄聯盟客戶端",
    .client_champ_select = "已連上：選角階段",
    .client_in_game = "已連上：對戰中",
    .ok = "確定",
    .cancel = "取消",
    .not_found_title = "找不到英雄聯盟",
    .not_found_text =
        "沒有自動找到遊戲的安裝資料夾。\n"
        "\n"
        "如果遊戲裝在非預設位置，請在下一步選擇它的安裝資料夾。\n"
        "（只要選一次，之後會記住）",
    .chooser_title = "請選擇英雄聯盟的安裝資料夾",
    .wrong_folder_title = "資料夾不對",
    .wrong_folder_text =
        "這個資料夾裡找不到遊戲客戶端的檔案。\n"
        "\n"
        "請選擇含有 lockfile 或 LeagueClient 資料夾的那一層，\n"
        "例如：\n"
        "  C:\\Garena\\Games\\32775\n"
        "  D:\\Riot Games\\League of Legends",
    .saved_title = "已儲存",
    .saved_text = "遊戲路徑已更新，重新啟動程式後生效。",
    .no_folder = "沒有設定遊戲資料夾，無法啟動",
    .pick_again = "重新選擇遊戲資料夾",
    .close = "關閉",
    .retry = "重試",
    .save_failed_title = "儲存失敗",
    .no_settings_folder = "沒能建立設定資料夾 {path}：{why}",
    .not_written = "沒能寫入 {path}",
    .folder_this_run_only = "這次執行會使用所選的資料夾，但不會記住，下次開啟需要重新選擇。",
    .folder_not_applied = "這次選的遊戲資料夾沒有生效，也不會記住。",
    .lang_this_run_only = "所選的語言只在這次執行中有效，下次開啟需要重新選擇。",
    .no_permission = "沒有寫入權限",
    .file_in_the_way = "路徑上有同名的檔案",
    .read_only = "磁碟是唯讀的",
    .unknown_reason = "未知原因",
    .error_number = "錯誤 {n}",
    .bad_port = "資料連接埠設定無效：DATA_PORT={text}",
    .service_failed = "資料服務啟動失敗: {what}",
    .service_failed_line = "資料服務沒能啟動：{what}",
    .bad_arguments_advice =
        "啟動參數只接受 --mock、--port <連接埠> 和 --lang，請拿掉其他參數後重新開啟。",
    .no_page_what = "找不到網頁檔案：{path}",
    .no_page_advice = "請把壓縮檔完整解壓縮，讓 web 資料夾和程式留在同一個資料夾裡，然後重新開啟。",
    // Broken by hand: FLTK wraps only at spaces, which Chinese has few of.
    .port_advice =
        "連接埠 {port} 可能已被其他程式占用。\n"
        "關掉那個程式後按「重試」；\n"
        "或按「換一個連接埠」，讓 Quorvane 改用別的連接埠並記住它。",
    .other_port = "換一個連接埠",
    .port_this_run_only = "這次執行使用連接埠 {port}，但不會記住，下次開啟還是會先試原來的連接埠。",
};

constexpr ServiceWords SERVICE = {
    .no_credentials = "拿不到客戶端憑證。",
    .not_reachable = "客戶端沒有在執行或已重新啟動，等待重新連線",
    .not_answering = "客戶端沒有回應，等它恢復",
    .busy = "客戶端忙碌中",
    .running =
        "服務已啟動： {base}\n"
        "介面：       {base}/api/state\n"
        "Ctrl+C 結束",
    .mock_loaded = "[mock] 已載入假資料（選角階段 + 對手 5 人）",
    .bye = "\n結束。",
    .stopped = "資料服務已停止: ",
    .listen_failed = "無法監聽 {address}：{why}",
    .port_range = "連接埠須在 0 到 65535 之間",
    .about = "Quorvane 資料服務",
    .option_mock = "用假資料，方便前端開發",
    .option_port = "監聽的連接埠",
    .option_lang = "文件的語言（預設跟隨客戶端） / the document's language",
    .one_host = "請求須帶且只帶一個 Host",
    .other_host = "此服務只回應送往 127.0.0.1:{port} 的請求",
    .other_site =
        "介面不回應其他網站頁面的請求 / The API does not answer requests from another "
        "site's page",
    .bad_method = "不支援的請求方法 ({method})",
    .bad_request = "請求格式錯誤",
    .not_found = "找不到檔案",
    .no_listing = "無法列出這個資料夾",
    .listing_title = "資料夾 {path}",
    .bad_id = "玩家識別碼無效",
    .not_json = "請求內容不是 JSON 物件",
    .bad_tags = "tags 須是標籤名稱的陣列",
    .unknown_tag = "未知的標籤：{x}",
    .bad_note = "note 須是文字",
    .long_note = "備註最多 {x} 個字",
    .not_saved = "未儲存：{x}",
    .no_header = "寫入請求須帶 X-Quorvane: write",
    .too_large = "請求內容過大（最多 {x} 位元組）",
    .not_json_type = "請求內容須是 application/json",
    .method = "不支援的請求方法",
};

constexpr MemoryWords MEMORY = {
    .unavailable = "記憶暫時無法使用：{why}",
    .no_folder = "無法建立資料夾 {file}",
    .read_only = "無法寫入 {file}（檔案或資料夾是唯讀的，或沒有權限）",
    .full = "磁碟已滿，無法寫入 {file}",
    .busy = "{file} 正被其他程式占用",
    .corrupt = "{file} 已損毀，將移到一旁",
    .corrupt_kept = "{file} 已損毀，且無法移到一旁（{os}）",
    .too_new =
        "{file} 由較新版本的程式建立（版本 {version}，本程式只支援到 {known}），未做任何更動",
    .io_error = "讀寫 {file} 時發生錯誤",
    .damaged_moved = "玩家紀錄檔已損毀，已移到 {file}，並建立了新的檔案",
    .journal_moved = "玩家紀錄的日誌檔沒有對應的資料庫，已移到 {file}，並建立了新的資料庫",
    .other_folder = "無法建立資料夾 {usual}，玩家紀錄存放在 {folder}",
    .notice_sep = "；",
};

constexpr Words WORDS{ANALYSIS, CONSOLE, LAUNCHER, SERVICE, MEMORY};

}  // namespace zh_tw

const Words& zh_tw_words() { return zh_tw::WORDS; }

}  // namespace qv
