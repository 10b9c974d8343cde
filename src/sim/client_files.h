#pragma once
// The files through which tools find a running client: the lockfile in the
// install folder and the UX log whose command line carries the same port and
// auth token, beside decoys of the client's other process.
#include <ctime>
#include <filesystem>
#include <string>

namespace qv::sim {

// 22 random characters from [A-Za-z0-9_-], like the client's tokens.
std::string new_token();

// "LeagueClient:<pid>:<port>:<token>:https", without a line break.
std::string lockfile_text(long pid, unsigned short port, const std::string& token);

// <root>/Game/Logs/LeagueClient Logs/<local start time>_<pid>_LeagueClientUx.log
std::filesystem::path client_log_path(const std::filesystem::path& root, long pid,
                                      const std::tm& local_start);
// The client's command line as its log writes it; `locale` is the client's
// language ("" for the Chinese client's zh_CN).
std::string client_log_text(long pid, unsigned short port, const std::string& token,
                            const std::string& platform_id, const std::string& locale,
                            const std::tm& local_start);

}  // namespace qv::sim
