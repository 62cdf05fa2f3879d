#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packages::proto {

// The ranges the client accepts for the numbers the server sends, declared once in
// proto/ReplyRanges.inc and compiled into the client: a message decoded from downloaded
// descriptors is held to the same table as one decoded into its generated class.
class ReplyRanges {
 public:
  struct Range {
    std::string message;  // full name of the message that holds the field
    int field = 0;        // field number
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
  };

  // The first value of a decoded message outside its range.
  struct Refusal {
    std::string message;  // full name of the decoded (outer) message
    std::string field;    // path of the field in it, e.g. "player_info.level" or "hero[2].breakup_level"
    std::string value;    // the value as text
    std::string range;    // "1..1000000", or "finite"

    // The log line: "refused reply: <message> <field> = <value> (range <range>)".
    std::string describe() const;
  };

  // Every declared range, in the table's order.
  static const std::vector<Range>& declared();
  // The declared range of one field, or nullptr when the field keeps its type's range.
  static const Range* find(const std::string& message, int field);

  // A range declared for as long as it lives, over the table's (tests of the roads of a refused
  // message whose fields the table leaves open).
  class ScopedDeclaration {
   public:
    explicit ScopedDeclaration(Range range);
    ~ScopedDeclaration();
    ScopedDeclaration(const ScopedDeclaration&) = delete;
    ScopedDeclaration& operator=(const ScopedDeclaration&) = delete;

   private:
    Range range_;
  };

  // Checks every field the message carries, every element of a repeated field and every nested
  // message; a field or nested message the message does not carry is never refused.
  static std::optional<Refusal> check(const google::protobuf::Message& message);
};

}  // namespace packages::proto
