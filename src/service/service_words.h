#pragma once
// The data service's words in one language: the document's error line, the
// start lines, the command line and the notes API's refusals. Named blanks
// ({base}, {x}...) are filled with fill_placeholders; the tables are in words/.
#include <string_view>

#include "core/lang.h"

namespace qv {

struct ServiceWords {
  // The document's error line: no client found, one gone, one silent, one busy.
  std::string_view no_credentials, not_reachable, not_answering, busy;
  // Started: {base} is the service's address.
  std::string_view running, mock_loaded, bye;
  std::string_view stopped;                    // then what stopped it
  std::string_view listen_failed, port_range;  // {address} {why}
  // The command line, read before any language is known.
  std::string_view about, option_mock, option_port, option_lang;
  // The HTTP side's refusals and error pages, said before any document
  // exists and to any client: in the first language.
  std::string_view one_host, other_host, other_site, bad_method, bad_request;  // {port}, {method}
  std::string_view not_found, no_listing, listing_title;                       // {path}
  // What a refused notes write says; {x} is filled in.
  std::string_view bad_id, not_json, bad_tags, unknown_tag, bad_note, long_note, not_saved,
      no_header, too_large, not_json_type, method;
};

const ServiceWords& service_words(Lang lang);

}  // namespace qv
