#pragma once

#include <string>

namespace fight {

// Appends JSON text with a fixed key order, without a JSON library: the engine writes packs and
// result details on every battle. Whole numbers print without a fraction, others in their
// shortest exact form, so that the same battle gives the same bytes everywhere.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : _out(out) {}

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
  JsonWriter& Number(const char* key, double value);
  JsonWriter& Int(const char* key, long long value);
  JsonWriter& Bool(const char* key, bool value);

  static void AppendNumber(std::string& out, double value);
  static void AppendInt(std::string& out, long long value);

 private:
  JsonWriter& Raw(char c) {
    _out += c;
    return *this;
  }
  JsonWriter& Start() {
    _first = true;
    return *this;
  }
  JsonWriter& Separator() {
    if (!_first) _out += ',';
    _first = false;
    return *this;
  }
  JsonWriter& Key(const char* key);

  std::string& _out;
  bool _first = true;
};

}  // namespace fight
