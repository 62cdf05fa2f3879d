/*
 * Appends JSON keys and values straight to the output string, with Key placing the commas through
 * the shared _first flag.
 */
#include "fight/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace fight {

void JsonWriter::AppendInt(std::string& out, long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void JsonWriter::AppendNumber(std::string& out, double value) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The bound lies under 2^53, so the cast to long long is exact: 3.0 prints as 3, while 2.5 goes
  // on to the code below.
  if (value == std::floor(value) && std::fabs(value) < 9.0e15) {
    AppendInt(out, static_cast<long long>(value));
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The key is copied without escaping, so it must hold no quotes, backslashes or control
// characters.
JsonWriter& JsonWriter::Key(const char* key) {
  // One append per key: packs are written by the thousand.
  char buffer[64];
  size_t n = 0;
  if (!_first) buffer[n++] = ',';
  _first = false;
  buffer[n++] = '"';
  const size_t length = std::strlen(key);
  // The 4 covers the comma, two quotes and colon: a 60-character key just fills the 64 bytes, and
  // a longer one bypasses the buffer.
  if (length > sizeof buffer - 4) {
    _out.append(buffer, n).append(key, length).append("\":");
    return *this;
  }
  std::memcpy(buffer + n, key, length);
  n += length;
  buffer[n++] = '"';
  buffer[n++] = ':';
  _out.append(buffer, n);
  return *this;
}

JsonWriter& JsonWriter::Number(const char* key, double value) {
  Key(key);
  AppendNumber(_out, value);
  return *this;
}

JsonWriter& JsonWriter::Int(const char* key, long long value) {
  Key(key);
  AppendInt(_out, value);
  return *this;
}

JsonWriter& JsonWriter::Bool(const char* key, bool value) {
  Key(key);
  _out += value ? "true" : "false";
  return *this;
}

}  // namespace fight
