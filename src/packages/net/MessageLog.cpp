/*
 * Turns a message into log text without its secrets. describeForLog works on a copy, redact walks
 * that copy by reflection, and isSecretField decides by field name.
 */
#include "packages/net/MessageLog.h"

#include <google/protobuf/descriptor.h>

#include <array>
#include <memory>

namespace packages::net {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void redact(Message& message) {
  const auto* reflection = message.GetReflection();
  const auto* descriptor = message.GetDescriptor();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (field->is_repeated()) {
        for (int k = 0; k < reflection->FieldSize(message, field); ++k)
          redact(*reflection->MutableRepeatedMessage(&message, field, k));
      } else if (reflection->HasField(message, field)) {
        // Only submessages that are present are entered; MutableMessage would create an absent
        // one, and the log would show a field nobody sent.
        redact(*reflection->MutableMessage(&message, field));
      }
      continue;
    }
    if (!isSecretField(field->name())) continue;
    // Must be read before ClearField, which erases the answer.
    const bool present = field->is_repeated() ? reflection->FieldSize(message, field) > 0
                                              : reflection->HasField(message, field);
    // A secret that isn't a string or bytes field just disappears. A repeated one with three
    // values shows a single marker, so the log doesn't give their number.
    reflection->ClearField(&message, field);
    // A marker only where there was a value, so the log still shows which fields were sent.
    if (present && field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
      if (field->is_repeated())
        reflection->AddString(&message, field, "***");
      else
        reflection->SetString(&message, field, "***");
    }
  }
  // Unknown fields may be secrets of a newer protocol; never print them.
  reflection->MutableUnknownFields(&message)->Clear();
}

}  // namespace

bool isSecretField(std::string_view name) {
  // Names match exactly; a new secret field stays visible in logs until its name is added here.
  static constexpr std::array<std::string_view, 7> secrets = {
      "pass_code", "magic", "pf_key", "session_token", "token", "password", "access_token"};
  for (std::string_view s : secrets)
    if (name == s) return true;
  return false;
}

std::string describeForLog(const Message& message) {
  // New() creates the same concrete type, and redacting this copy leaves the caller's message
  // intact.
  std::unique_ptr<Message> copy(message.New());
  copy->CopyFrom(message);
  redact(*copy);
  return message.GetTypeName() + " {" + copy->ShortDebugString() + "}";
}

}  // namespace packages::net
