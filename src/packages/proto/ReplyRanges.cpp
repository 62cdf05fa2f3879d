/*
 * Holds a decoded protobuf message to a table of numeric ranges and reports the first value that
 * breaks it. check() starts a Walker, which goes through the message by reflection and looks each
 * integer up with find(), while floating-point values need only be finite. find() asks the scoped
 * declarations first, newest first, and then a map built once over the compiled table. Both tables
 * are process-wide statics, so a scoped declaration affects every check made while it lives.
 */
#include "packages/proto/ReplyRanges.h"

#include <google/protobuf/descriptor.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

namespace packages::proto {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The macro must be defined before the include, which expands each table entry into one Range
// initializer, and undefined afterwards so that it does not leak into later code.
std::vector<ReplyRanges::Range> makeTable() {
  return {
#define PET_REPLY_RANGE(message, field, lowest, highest) {message, field, lowest, highest},
#include "proto/ReplyRanges.inc"
#undef PET_REPLY_RANGE
  };
}

using Key = std::pair<std::string, int>;

// Built on the first call and never freed. The stored pointers stay valid because declared()
// returns a vector that is never changed after it is filled. If the table names a field twice, the
// later entry wins.
const std::map<Key, const ReplyRanges::Range*>& index() {
  static const auto* byKey = [] {
    auto* map = new std::map<Key, const ReplyRanges::Range*>;
    for (const ReplyRanges::Range& range : ReplyRanges::declared()) (*map)[{range.message, range.field}] = &range;
    return map;
  }();
  return *byKey;
}

std::string rangeText(const ReplyRanges::Range& range) {
  return std::to_string(range.lowest) + ".." + std::to_string(range.highest);
}

class Walker {
 public:
  explicit Walker(std::string outer) { refusal_.message = std::move(outer); }

  // Depth first, stopping at the first refusal: false passes straight up through the nested calls.
  // The path grows on the way down, so a field in the third hero becomes "hero[2].breakup_level".
  bool walk(const Message& message, const std::string& path) {
    const Reflection* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // A singular field without presence that holds its default value is not listed either, so a
    // range of 1..10 does not refuse an unset 0.
    reflection->ListFields(message, &fields);  // only the fields the message carries
    for (const FieldDescriptor* field : fields) {
      const std::string name = path.empty() ? std::string(field->name()) : path + "." + std::string(field->name());
      if (!field->is_repeated()) {
        if (!element(message, field, -1, name)) return false;
        continue;
      }
      const int size = reflection->FieldSize(message, field);
      for (int i = 0; i < size; ++i)
        if (!element(message, field, i, name + "[" + std::to_string(i) + "]")) return false;
    }
    return true;
  }

  // Meaningful only after walk() returned false; before that just the outer message name is filled
  // in.
  ReplyRanges::Refusal refusal() const { return refusal_; }

 private:
  // index -1: the singular field.
  bool element(const Message& message, const FieldDescriptor* field, int index, const std::string& name) {
    const Reflection* r = message.GetReflection();
    const bool one = index < 0;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_MESSAGE:
        return walk(one ? r->GetMessage(message, field) : r->GetRepeatedMessage(message, field, index), name);
      case FieldDescriptor::CPPTYPE_INT32:
        return whole(field, one ? r->GetInt32(message, field) : r->GetRepeatedInt32(message, field, index), name);
      case FieldDescriptor::CPPTYPE_INT64:
        return whole(field, one ? r->GetInt64(message, field) : r->GetRepeatedInt64(message, field, index), name);
      case FieldDescriptor::CPPTYPE_UINT32:
        return whole(field, one ? r->GetUInt32(message, field) : r->GetRepeatedUInt32(message, field, index), name);
      case FieldDescriptor::CPPTYPE_UINT64: {
        const std::uint64_t value = one ? r->GetUInt64(message, field) : r->GetRepeatedUInt64(message, field, index);
        // Such a value exceeds any highest a Range can hold, and the cast below would wrap it:
        // 18446744073709551615 would become -1 and could pass a range that admits -1. It is
        // therefore refused here, but only if the field has a declared range.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          const ReplyRanges::Range* range = ReplyRanges::find(std::string(field->containing_type()->full_name()), field->number());
          if (!range) return true;
          return refuse(name, std::to_string(value), rangeText(*range));
        }
        return whole(field, static_cast<std::int64_t>(value), name);
      }
      case FieldDescriptor::CPPTYPE_DOUBLE:
        return finite(one ? r->GetDouble(message, field) : r->GetRepeatedDouble(message, field, index), name);
      case FieldDescriptor::CPPTYPE_FLOAT:
        return finite(one ? r->GetFloat(message, field) : r->GetRepeatedFloat(message, field, index), name);
      // Booleans, enums and strings are not checked.
      default: return true;
    }
  }

  // Both bounds are inclusive, and a field without a declared range passes with any value. The
  // lookup uses the type that directly holds the field, not the outer message.
  bool whole(const FieldDescriptor* field, std::int64_t value, const std::string& name) {
    const ReplyRanges::Range* range = ReplyRanges::find(std::string(field->containing_type()->full_name()), field->number());
    if (!range || (value >= range->lowest && value <= range->highest)) return true;
    return refuse(name, std::to_string(value), rangeText(*range));
  }

  // Applies to every float and double, with no table lookup. Widening a float to double keeps NaN
  // and the infinities.
  bool finite(double value, const std::string& name) {
    if (std::isfinite(value)) return true;
    return refuse(name, std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"), "finite");
  }

  // Always returns false, so that a check can record the refusal and return in one statement.
  bool refuse(const std::string& name, std::string value, std::string range) {
    refusal_.field = name;
    refusal_.value = std::move(value);
    refusal_.range = std::move(range);
    return false;
  }

  ReplyRanges::Refusal refusal_;
};

}  // namespace

std::string ReplyRanges::Refusal::describe() const {
  return "refused reply: " + message + " " + field + " = " + value + " (range " + range + ")";
}

const std::vector<ReplyRanges::Range>& ReplyRanges::declared() {
  static const auto* table = new std::vector<Range>(makeTable());
  return *table;
}

namespace {
// Kept apart from the declared table so that the pointers held by index() are never disturbed.
std::vector<ReplyRanges::Range>& scoped() {
  static auto* ranges = new std::vector<ReplyRanges::Range>;
  return *ranges;
}
}  // namespace

ReplyRanges::ScopedDeclaration::ScopedDeclaration(Range range) : range_(std::move(range)) { scoped().push_back(range_); }

ReplyRanges::ScopedDeclaration::~ScopedDeclaration() {
  auto& ranges = scoped();
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    if (it->message == range_.message && it->field == range_.field) {
      // A reverse iterator's base() lies one element past the one it refers to, so the iterator is
      // advanced first: for the last element, it.base() is end() and next(it).base() is the
      // element itself.
      ranges.erase(std::next(it).base());
      return;
    }
}

const ReplyRanges::Range* ReplyRanges::find(const std::string& message, int field) {
  const auto& extra = scoped();
  // Newest first, so an inner declaration hides an outer one for the same field. The returned
  // pointer goes into the vector and holds only until a declaration is added or removed.
  for (auto it = extra.rbegin(); it != extra.rend(); ++it)
    if (it->message == message && it->field == field) return &*it;
  const auto& byKey = index();
  auto it = byKey.find({message, field});
  return it == byKey.end() ? nullptr : it->second;
}

std::optional<ReplyRanges::Refusal> ReplyRanges::check(const Message& message) {
  Walker walker{std::string(message.GetDescriptor()->full_name())};
  if (walker.walk(message, {})) return std::nullopt;
  return walker.refusal();
}

}  // namespace packages::proto
