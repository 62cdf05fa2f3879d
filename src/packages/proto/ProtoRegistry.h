#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace packages::proto {

// The protocol's message types as the client loads them at start: one descriptor-set file per
// protobuf package, a downloaded copy preferred over the packaged one file by file. Messages are
// decoded by their full name against these descriptors.
class ProtoRegistry {
 public:
  struct Sources {
    // The engine's writable folder; a downloaded copy of "proto/x.pb" lives at
    // <writableRoot>/QELdownloaded/res/proto/x.pb.
    std::string writableRoot;
    // Folders searched in order for the packaged copies.
    std::vector<std::string> searchRoots;
  };

  // How a message whose type the client was built with is decoded: into its generated class
  // (typed access, fast) or always into a message built from the loaded descriptors.
  enum class DecodeMode { PreferGenerated, DynamicOnly };

  // The descriptor-set files, in the order in which they are registered.
  static const std::vector<std::string>& descriptorFiles();

  ProtoRegistry();
  ~ProtoRegistry();
  ProtoRegistry(const ProtoRegistry&) = delete;
  ProtoRegistry& operator=(const ProtoRegistry&) = delete;

  // Registers every file of descriptorFiles(), once per registry. Returns one text per file that
  // was missing or broken; the others stay usable.
  std::vector<std::string> load(const Sources& sources);

  // The path each registered file was read from, in registration order.
  const std::vector<std::string>& loadedPaths() const { return loadedPaths_; }

  void setDecodeMode(DecodeMode mode);

  const google::protobuf::Descriptor* findMessage(std::string_view fullName) const;

  // Decodes `bytes` as the message `fullName`. Returns nullptr and sets `error` when the type is
  // not loaded or the bytes are not a valid encoding of it.
  std::unique_ptr<google::protobuf::Message> decode(std::string_view fullName, std::string_view bytes,
                                                    std::string* error) const;

  // An empty message of the type, or nullptr when the type is not loaded.
  std::unique_ptr<google::protobuf::Message> newMessage(std::string_view fullName) const;

 private:
  const google::protobuf::Message* prototype(std::string_view fullName) const;

  google::protobuf::SimpleDescriptorDatabase database_;
  std::unique_ptr<google::protobuf::DescriptorPool> pool_;
  std::unique_ptr<google::protobuf::DynamicMessageFactory> dynamicFactory_;
  std::vector<std::string> loadedPaths_;
  DecodeMode mode_ = DecodeMode::PreferGenerated;
  mutable std::unordered_map<std::string, const google::protobuf::Message*> prototypes_;
};

}  // namespace packages::proto
