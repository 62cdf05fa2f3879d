#pragma once

// Field surgery on decoded messages by descriptor: the tests and the reply fuzzer build replies
// that carry a chosen value in a field named by message type and number (a declared range's).
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace nettest {

// The fields from `outer` down to a message of type `target` (depth first, a few levels deep);
// empty when `outer` is the target, nothing when it holds none.
inline std::optional<std::vector<const google::protobuf::FieldDescriptor*>> pathTo(const google::protobuf::Descriptor* outer,
                                                                                   std::string_view target, int depth = 3) {
  if (outer->full_name() == target) return std::vector<const google::protobuf::FieldDescriptor*>{};
  if (depth == 0) return std::nullopt;
  for (int i = 0; i < outer->field_count(); ++i) {
    const google::protobuf::FieldDescriptor* field = outer->field(i);
    if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (auto rest = pathTo(field->message_type(), target, depth - 1)) {
      rest->insert(rest->begin(), field);
      return rest;
    }
  }
  return std::nullopt;
}

// Sets the whole-number field `number` of `message` (a 32-bit one takes the value cut to 32 bits).
inline void setWhole(google::protobuf::Message& message, int number, std::int64_t value) {
  const google::protobuf::FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(number);
  if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32)
    message.GetReflection()->SetInt32(&message, field, static_cast<std::int32_t>(value));
  else
    message.GetReflection()->SetInt64(&message, field, value);
}

// The message on `path` below `outer`, made where absent (a repeated field gets one more element).
inline google::protobuf::Message& makePath(google::protobuf::Message& outer,
                                           const std::vector<const google::protobuf::FieldDescriptor*>& path) {
  google::protobuf::Message* at = &outer;
  for (const auto* field : path)
    at = field->is_repeated() ? at->GetReflection()->AddMessage(at, field) : at->GetReflection()->MutableMessage(at, field);
  return *at;
}

// Sets field `number` of every message of type `type` that `message` holds (itself, nested and
// repeated ones among them) to `value`; true when one was set.
inline bool setEverywhere(google::protobuf::Message& message, std::string_view type, int number, std::int64_t value) {
  bool set = false;
  const google::protobuf::Descriptor* descriptor = message.GetDescriptor();
  const google::protobuf::Reflection* reflection = message.GetReflection();
  if (descriptor->full_name() == type) {
    setWhole(message, number, value);
    set = true;
  }
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const google::protobuf::FieldDescriptor* field = descriptor->field(i);
    if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field->is_repeated()) {
      for (int k = 0; k < reflection->FieldSize(message, field); ++k)
        set = setEverywhere(*reflection->MutableRepeatedMessage(&message, field, k), type, number, value) || set;
    } else if (reflection->HasField(message, field)) {
      set = setEverywhere(*reflection->MutableMessage(&message, field), type, number, value) || set;
    }
  }
  return set;
}

}  // namespace nettest
