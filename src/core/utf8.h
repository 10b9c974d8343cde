#pragma once
#include <string>
#include <string_view>

namespace qv {

// Bytes read "as UTF-8": every undecodable byte sequence becomes U+FFFD.
std::string utf8_repair(std::string_view bytes);

// Calls fn(code_point) for each code point of valid UTF-8 text; bad bytes are
// reported as U+FFFD so callers never see garbage.
template <typename Fn>
void for_each_code_point(std::string_view text, Fn&& fn);

// Appends one code point as UTF-8.
void append_utf8(std::string& out, char32_t cp);

// The first n characters (code points) of UTF-8 text.
std::string utf8_prefix_chars(std::string_view text, std::size_t n);

// ASCII lower case; the folder names we compare are ASCII or have no case.
std::string ascii_lower(std::string_view text);

// Text with white space removed at both ends.
std::string trim(std::string_view text);

// Text with every leading and trailing occurrence of ch removed.
std::string trim_char(std::string_view text, char ch);

}  // namespace qv

#include "core/utf8_inl.h"
