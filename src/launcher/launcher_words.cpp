/*
 * Holds the launcher window's wording as two constant tables, one Chinese and one English, and
 * hands out the one that fits a language. Both tables fill the same struct, so a caller reads a
 * field without knowing which language it got. Texts with a name in braces, such as {port} or
 * {path}, are templates: nothing is filled in here, and the name has to be spelled alike in both
 * tables for one piece of calling code to serve both. The launcher tests compare many of these
 * texts character by character, so a rewording has to be made there as well.
 */
#include "launcher/launcher_words.h"

namespace qv {
namespace {

// Designated initializers must follow the order in which the struct declares its fields, and a
// field left out still compiles, merely without its text. Some texts quote a button by its label:
// client_no_install names change_path, and port_advice names retry and other_port, so a renamed
// button has to be renamed there too. Templates can nest: no_page_what, once its path is filled
// in, becomes the {what} of service_failed and service_failed_line.
constexpr LauncherWords ZH = {
    .lang_auto = "自动",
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

// Quoted button labels have to match here too, as “Retry” and “Use another port” do in
// port_advice. That text needs no line breaks by hand, because English has spaces to wrap at.
// service_failed, which goes to the console, and service_failed_line, which the window shows, read
// the same here but differ in Chinese, so both fields stay. The Chinese folder name in
// wrong_folder_text is part of an example path, not a missed translation.
constexpr LauncherWords EN = {
    .lang_auto = "Auto",
    .running = "Running",
    .page_open = "The app is running in your browser",
    .no_browser = "No browser opened: please visit {url}",
    .open_page = "Open in browser",
    .change_path = "Set game folder",
    .client_looking = "Looking for the League client…",
    .client_no_install = "Game folder not found: use “Set game folder” below",
    .client_not_running = "Waiting for the League client to start…",
    .client_not_answering = "The client isn't answering; waiting for it…",
    .client_connected = "Connected to the League client",
    .client_champ_select = "Connected: champion select",
    .client_in_game = "Connected: in game",
    .ok = "OK",
    .cancel = "Cancel",
    .not_found_title = "League of Legends not found",
    .not_found_text =
        "The game's install folder was not found.\n"
        "\n"
        "If the game is installed somewhere else, choose its folder next.\n"
        "(Only once: it is remembered.)",
    .chooser_title = "Choose the League of Legends install folder",
    .wrong_folder_title = "Wrong folder",
    .wrong_folder_text =
        "No game client files in this folder.\n"
        "\n"
        "Choose the folder that holds the lockfile or the LeagueClient folder,\n"
        "for example:\n"
        "  C:\\Riot Games\\League of Legends\n"
        "  C:\\WeGameApps\\英雄联盟",
    .saved_title = "Saved",
    .saved_text = "Game folder saved; it takes effect when the program is started again.",
    .no_folder = "No game folder set: cannot start",
    .pick_again = "Choose the game folder",
    .close = "Close",
    .retry = "Retry",
    .save_failed_title = "Not saved",
    .no_settings_folder = "Could not create the settings folder {path}: {why}",
    .not_written = "Could not write {path}",
    .folder_this_run_only =
        "This run uses the folder chosen, but it is not remembered: choose it again next time.",
    .folder_not_applied = "The folder chosen is not used and not remembered.",
    .lang_this_run_only = "The language applies to this run only: choose it again next time.",
    .no_permission = "no permission to write",
    .file_in_the_way = "a file of that name is in the way",
    .read_only = "the disk is read-only",
    .unknown_reason = "unknown reason",
    .error_number = "error {n}",
    .bad_port = "Invalid data port: DATA_PORT={text}",
    .service_failed = "The data service did not start: {what}",
    .service_failed_line = "The data service did not start: {what}",
    .bad_arguments_advice =
        "The only options are --mock, --port <port> and --lang zh|en: remove the others and "
        "start it again.",
    .no_page_what = "The page's files are missing: {path}",
    .no_page_advice =
        "Unpack the whole zip so that the web folder stays beside the program, "
        "then start it again.",
    .port_advice =
        "Port {port} may be in use by another program: close that program and press "
        "“Retry”, or press “Use another port” to let Quorvane move to a free one and "
        "remember it.",
    .other_port = "Use another port",
    .port_this_run_only =
        "This run uses port {port}, but it is not remembered: the next start tries the usual "
        "port first.",
};

}  // namespace

// Any language other than en gets the Chinese table, so a value added to Lang falls back to it
// without a compile error. Both tables have static storage, so the reference stays valid for the
// whole run.
const LauncherWords& launcher_words(Lang lang) { return lang == Lang::en ? EN : ZH; }

}  // namespace qv
