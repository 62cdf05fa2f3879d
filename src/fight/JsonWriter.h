#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace fight {

// Appends JSON text with a fixed key order, without a JSON library: the engine writes packs and
// result details on every battle. Whole numbers print without a fraction, others in their
// shortest exact form, so that the same battle gives the same bytes everywhere.
//
// The text is gathered in a small buffer of the writer and reaches `out` at Flush() and when
// the writer ends: read `out` only after either. (Packs are written by the thousand; one append
// per buffer-full instead of one per token is most of the speed.)
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : _out(out) {}
  ~JsonWriter() { Flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void Flush() {
    _out.append(_buffer, _size);
    _size = 0;
  }

  JsonWriter& Open() { return Raw('{'); }
  JsonWriter& Close() {
    _first = false;
    return Raw('}');
  }
  JsonWriter& OpenList(const char* key) { return Key(key).Raw('[').Start(); }
  JsonWriter& CloseList() {
    _first = false;
    return Raw(']');
  }
  JsonWriter& OpenObject(const char* key) { return Key(key).Raw('{').Start(); }
  JsonWriter& Item() { return Separator().Raw('{').Start(); }  // an object inside a list
  [[gnu::always_inline]] JsonWriter& Number(const char* key, double value) {
    Key(key);
    Room(kLongestNumber);
    _size = WriteNumber(_buffer + _size, value) - _buffer;
    return *this;
  }
  [[gnu::always_inline]] JsonWriter& Int(const char* key, long long value) {
    Key(key);
    Room(kLongestNumber);
    _size = std::to_chars(_buffer + _size, _buffer + kCapacity, value).ptr - _buffer;
    return *this;
  }
  [[gnu::always_inline]] JsonWriter& Bool(const char* key, bool value) {
    Key(key);
    return Text(value ? "true" : "false", value ? 4 : 5);
  }

  static void AppendNumber(std::string& out, double value) {
    char text[kLongestNumber];
    out.append(text, WriteNumber(text, value));
  }
  static void AppendInt(std::string& out, long long value) {
    char text[kLongestNumber];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  }

 private:
  static constexpr std::size_t kCapacity = 2048;
  static constexpr std::size_t kLongestNumber = 32;  // "-1.2345678901234567e-308" and "null" fit

  // Writes `value` at `at` (room for kLongestNumber); returns the end.
  static char* WriteNumber(char* at, double value) {
    if (!std::isfinite(value)) {
      std::memcpy(at, "null", 4);
      return at + 4;
    }
    if (value == std::floor(value) && std::fabs(value) < 9.0e15) {
      return std::to_chars(at, at + kLongestNumber, static_cast<long long>(value)).ptr;
    }
    return std::to_chars(at, at + kLongestNumber, value).ptr;
  }

  void Room(std::size_t bytes) {
    if (_size + bytes > kCapacity) Flush();
  }
  JsonWriter& Raw(char c) {
    Room(1);
    _buffer[_size++] = c;
    return *this;
  }
  JsonWriter& Text(const char* text, std::size_t length) {
    if (length > kCapacity) {
      Flush();
      _out.append(text, length);
      return *this;
    }
    Room(length);
    std::memcpy(_buffer + _size, text, length);
    _size += length;
    return *this;
  }
  JsonWriter& Start() {
    _first = true;
    return *this;
  }
  JsonWriter& Separator() {
    if (!_first) Raw(',');
    _first = false;
    return *this;
  }
  // Inlined so that a literal key's length is known when compiling and its copy is a few moves.
  [[gnu::always_inline]] JsonWriter& Key(const char* key) {
    const std::size_t length = std::strlen(key);
    if (length + 4 > kCapacity) {
      Separator().Raw('"');
      return Text(key, length).Text("\":", 2);
    }
    Room(length + 4);
    char* at = _buffer + _size;
    if (!_first) *at++ = ',';
    _first = false;
    *at++ = '"';
    std::memcpy(at, key, length);
    at += length;
    *at++ = '"';
    *at++ = ':';
    _size = static_cast<std::size_t>(at - _buffer);
    return *this;
  }

  std::string& _out;
  bool _first = true;
  std::size_t _size = 0;
  char _buffer[kCapacity];
};

}  // namespace fight
