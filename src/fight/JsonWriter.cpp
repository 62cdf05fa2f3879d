#include "fight/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace fight {

void JsonWriter::AppendInt(std::string& out, long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void JsonWriter::AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == std::floor(value) && std::fabs(value) < 9.0e15) {
    AppendInt(out, static_cast<long long>(value));
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

JsonWriter& JsonWriter::Key(const char* key) {
  Separator();
  _out += '"';
  _out += key;
  _out += "\":";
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
