/*
 * Looks the command up in the game table, has the registry create its message and fills that by
 * protobuf reflection, one name and number at a time. The send comes last, after each field was
 * accepted, so a refusal halfway leaves the connection untouched.
 */
#include "packages/net/RequestByName.h"

#include "packages/proto/GameCmd.h"

#include <limits>

namespace packages::net {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

bool fits32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Sets (or, for a list, appends) one whole-number value; false when the field cannot hold it.
bool setNumber(Message& msg, const FieldDescriptor& field, std::int64_t value) {
  const auto* r = msg.GetReflection();
  // A repeated field is appended to, so naming it in several pairs builds a list in the order
  // given; a singular field named twice keeps the last value.
  const bool list = field.is_repeated();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      if (!fits32(value)) return false;
      list ? r->AddInt32(&msg, &field, static_cast<std::int32_t>(value))
           : r->SetInt32(&msg, &field, static_cast<std::int32_t>(value));
      return true;
    case FieldDescriptor::CPPTYPE_INT64:
      list ? r->AddInt64(&msg, &field, value) : r->SetInt64(&msg, &field, value);
      return true;
    case FieldDescriptor::CPPTYPE_UINT32:
      // The range is checked before the cast, which would wrap: -1 would become 4294967295.
      if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) return false;
      list ? r->AddUInt32(&msg, &field, static_cast<std::uint32_t>(value))
           : r->SetUInt32(&msg, &field, static_cast<std::uint32_t>(value));
      return true;
    case FieldDescriptor::CPPTYPE_UINT64:
      if (value < 0) return false;
      list ? r->AddUInt64(&msg, &field, static_cast<std::uint64_t>(value))
           : r->SetUInt64(&msg, &field, static_cast<std::uint64_t>(value));
      return true;
    case FieldDescriptor::CPPTYPE_BOOL:
      if (value != 0 && value != 1) return false;
      list ? r->AddBool(&msg, &field, value == 1) : r->SetBool(&msg, &field, value == 1);
      return true;
    case FieldDescriptor::CPPTYPE_ENUM: {
      // The range check has to come first: cut to 32 bits, 4294967296 would turn into 0 and could
      // match an enum value nobody asked for.
      if (!fits32(value) || !field.enum_type()->FindValueByNumber(static_cast<int>(value))) return false;
      list ? r->AddEnumValue(&msg, &field, static_cast<int>(value))
           : r->SetEnumValue(&msg, &field, static_cast<int>(value));
      return true;
    }
    // Strings, floating-point numbers and nested messages end here and are refused.
    default:
      return false;
  }
}

}  // namespace

bool sendRequestByName(NetEngine& net, const proto::ProtoRegistry& registry, std::string_view commandName,
                       const std::vector<std::pair<std::string, std::int64_t>>& fields, bool waiting,
                       std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const proto::CommandInfo* command = proto::gameCommands().byName(commandName);
  // Only names starting with C count as requests; a name starting with S is refused even if the
  // table has it. The test for an empty name must precede the access to its first character.
  if (!command || command->name.empty() || command->name[0] != 'C')
    return fail("no request named " + std::string(commandName));
  // A command without a message is sent with a null one. Fields given for it are an error, not
  // silently dropped.
  if (command->fullMessageName.empty()) {
    if (!fields.empty()) return fail(std::string(commandName) + " carries no fields");
    net.sendMessage(command->number, nullptr, waiting);
    return true;
  }
  // This also fails for each command with a message while the registry has not been loaded.
  std::unique_ptr<Message> msg = registry.newMessage(command->fullMessageName);
  if (!msg) return fail("message type not loaded: " + command->fullMessageName);
  for (const auto& [name, value] : fields) {
    const FieldDescriptor* field = msg->GetDescriptor()->FindFieldByName(name);
    if (!field) return fail(command->fullMessageName + " has no field " + name);
    if (!setNumber(*msg, *field, value))
      return fail("field " + name + " of " + command->fullMessageName + " cannot take " + std::to_string(value));
  }
  net.sendMessage(command->number, msg.get(), waiting);
  return true;
}

}  // namespace packages::net
