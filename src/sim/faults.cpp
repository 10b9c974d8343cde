/*
 * Turns fault descriptions into checked Fault values, works out what one request meets, and keeps
 * the request log. Control parameters are first converted to a JSON object, so both sources pass
 * through the same checks. The table keeps faults in the order added, which decides between them,
 * and counts skips per fault. The log gives each request an id at its start, by which its end is
 * recorded.
 */
#include "sim/faults.h"

#include <charconv>

namespace qv::sim {
namespace {

const char* kind_name(FaultKind kind) {
  switch (kind) {
    case FaultKind::drop:
      return "drop";
    case FaultKind::truncate:
      return "truncate";
    case FaultKind::notjson:
      return "notjson";
    case FaultKind::slow:
      return "slow";
    case FaultKind::big:
      return "big";
    case FaultKind::trickle:
      return "trickle";
    case FaultKind::deep:
      return "deep";
    case FaultKind::hangup:
      return "hangup";
    case FaultKind::none:
      break;
  }
  return "";
}

// none is left out of the list, so neither "" nor "none" is accepted; leaving the key out gives
// that kind. A new kind must be added here, in kind_name and in the error text below.
std::optional<FaultKind> kind_from_name(const std::string& name) {
  for (FaultKind k : {FaultKind::drop, FaultKind::truncate, FaultKind::notjson, FaultKind::slow,
                      FaultKind::big, FaultKind::trickle, FaultKind::deep, FaultKind::hangup}) {
    if (name == kind_name(k)) return k;
  }
  return std::nullopt;
}

// A number written as 2.0 is a float and is refused.
bool is_count(const Json& v) { return v.is_number_integer() && v.get<long long>() >= 0; }

}  // namespace

Result<Fault> fault_from_json(const Json& object) {
  if (!object.is_object()) {
    return Status::invalid("expected an object");
  }
  // Keys left out keep the defaults; an empty path matches every target.
  Fault fault;
  for (const auto& [key, value] : object.items()) {
    if (key == "path") {
      if (!value.is_string()) {
        return Status::invalid("\"path\" must be a string");
      }
      fault.path = value.get<std::string>();
    } else if (key == "latency_ms" || key == "slow_ms" || key == "status" || key == "skip" ||
               key == "bytes" || key == "capacity") {
      if (!is_count(value) || (key == "status" && value.get<long long>() > 999)) {
        return Status::invalid("\"" + key + "\" must be a whole number" +
                               (key == "status" ? " below 1000" : ""));
      }
      long long n = value.get<long long>();
      if (key == "latency_ms") fault.latency_ms = n;
      if (key == "slow_ms") fault.slow_ms = n;
      if (key == "status") fault.status = static_cast<int>(n);
      if (key == "skip") fault.skip = n;
      if (key == "bytes") fault.bytes = n;
      if (key == "capacity") fault.capacity = n;
    } else if (key == "kind") {
      auto kind = value.is_string() ? kind_from_name(value.get<std::string>()) : std::nullopt;
      if (!kind) {
        return Status::invalid(
            "\"kind\" must be one of drop, truncate, notjson, slow, big, trickle, deep, hangup");
      }
      fault.kind = *kind;
    } else {
      return Status::invalid("unknown key \"" + key + "\"");
    }
  }
  return fault;
}

Result<Fault> fault_from_params(const std::map<std::string, std::string>& params) {
  Json object = Json::object();
  for (const auto& [key, text] : params) {
    if (key == "latency_ms" || key == "slow_ms" || key == "status" || key == "skip" ||
        key == "bytes" || key == "capacity") {
      // The whole text must be the number: "12ms" stops at "m" and is refused, as are "" and an
      // overflow. "-5" parses here and is then refused by is_count.
      long long n = -1;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec != std::errc() || end != text.data() + text.size()) {
        return Status::invalid("\"" + key + "\" must be a whole number");
      }
      object[key] = n;
    } else {
      object[key] = text;
    }
  }
  return fault_from_json(object);
}

Json fault_to_json(const Fault& fault) {
  Json j = {{"path", fault.path}, {"latency_ms", fault.latency_ms}, {"status", fault.status}};
  j["kind"] = kind_name(fault.kind);
  j["slow_ms"] = fault.slow_ms;
  j["skip"] = fault.skip;
  j["bytes"] = fault.bytes;
  j["capacity"] = fault.capacity;
  return j;
}

// Call it once per request, since it uses up skips. With skip 2, the third matching request is the
// first to be hit. Two matching faults with latencies 100 and 250 and capacities 5 and 3 give 350
// and 3.
FaultPlan FaultTable::plan_for(const std::string& target) {
  FaultPlan plan;
  for (Entry& entry : faults_) {
    const Fault& f = entry.fault;
    if (target.compare(0, f.path.size(), f.path) != 0) continue;
    if (entry.skipped < f.skip) {
      ++entry.skipped;
      continue;
    }
    plan.latency_ms += f.latency_ms;
    if (f.status != 0) plan.status = f.status;
    if (f.capacity != 0 && (plan.capacity == 0 || f.capacity < plan.capacity))
      plan.capacity = f.capacity;
    // slow_ms and bytes come with the kind, from the same fault; the status may come from another
    // one.
    if (f.kind != FaultKind::none) {
      plan.kind = f.kind;
      plan.slow_ms = f.slow_ms;
      plan.bytes = f.bytes;
    }
  }
  return plan;
}

Json FaultTable::to_json() const {
  Json list = Json::array();
  for (const Entry& entry : faults_) list.push_back(fault_to_json(entry.fault));
  return list;
}

std::size_t RequestLog::begin(const std::string& target, double start_ms, std::size_t connection) {
  entries_.push_back({target, start_ms, std::nullopt, std::nullopt, connection});
  // Once the first 3 entries are cleared, first_id_ is 3, so the next request gets 3 + 1 - 1 = 3
  // and the ids 0 to 2 are not used again.
  return first_id_ + entries_.size() - 1;
}

void RequestLog::finish(std::size_t id, std::optional<int> status, double end_ms) {
  // The first test keeps the unsigned subtraction from wrapping for ids from before a clear.
  if (id < first_id_ || id - first_id_ >= entries_.size()) return;
  Entry& e = entries_[id - first_id_];
  e.status = status;
  e.end_ms = end_ms;
}

void RequestLog::clear() {
  first_id_ += entries_.size();
  entries_.clear();
}

Json RequestLog::to_json() const {
  Json list = Json::array();
  for (const Entry& e : entries_) {
    Json j = {{"path", e.target}, {"start_ms", e.start_ms}};
    // A null end means still being answered; an end with a null status means that no answer was
    // sent.
    j["end_ms"] = e.end_ms ? Json(*e.end_ms) : Json();
    j["status"] = e.status ? Json(*e.status) : Json();
    j["connection"] = e.connection;
    list.push_back(std::move(j));
  }
  return list;
}

}  // namespace qv::sim
