// Loading the descriptor sets (a downloaded copy first) and decoding by full message name.
#include "packages/proto/ProtoRegistry.h"
#include "packages/proto/ProtoRegistryCache.h"

#include "NetTestSupport.h"
#include "login.pb.h"
#include "pro_hero.pb.h"
#include "support/TestFolders.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using packages::proto::ProtoRegistry;
namespace fs = std::filesystem;

namespace {

// Gives each test a writable folder laid out like the client's download folder, which sources()
// pairs with the packaged root. A test drops a file in with writeDownloaded(), loads, and sees
// which copy was used.
class DownloadedCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    writable_ = fs::temp_directory_path() / ("pet-proto-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an aborted run could otherwise pass for a
    // download of this one. The subfolders are made here because opening an ofstream does not
    // create them.
    fs::remove_all(writable_);
    fs::create_directories(writable_ / "QELdownloaded" / "res" / "proto");
  }
  void TearDown() override { fs::remove_all(writable_); }

  // The name includes its folder, as in descriptorFiles(): proto/login.pb becomes
  // QELdownloaded/res/proto/login.pb under the writable folder.
  fs::path downloaded(const std::string& name) const { return writable_ / "QELdownloaded" / "res" / name; }

  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before a load can follow.
  void writeDownloaded(const std::string& name, const std::string& bytes) const {
    std::ofstream(downloaded(name), std::ios::binary) << bytes;
  }

  // The packaged pro_hero set with one more field on the pet record and one new message, as a
  // later server version would ship it.
  std::string newerHeroSet() const {
    std::ifstream in(fs::path(testsupport::protoDescRoot()) / "proto/pro_hero.pb", std::ios::binary);
    google::protobuf::FileDescriptorSet set;
    EXPECT_TRUE(set.ParseFromIstream(&in));
    // The edits go to the first file of the set, which has to be the one declaring heroProto;
    // otherwise the loop finds no match and adds no field.
    auto* file = set.mutable_file(0);
    for (auto& message : *file->mutable_message_type()) {
      if (message.name() != "heroProto") continue;
      auto* field = message.add_field();
      field->set_name("awaken_star");
      // Field numbers must be unique within a message, so 99 has to stay unused in heroProto.
      field->set_number(99);
      field->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
      field->set_type(google::protobuf::FieldDescriptorProto::TYPE_INT32);
    }
    auto* added = file->add_message_type();
    added->set_name("SHeroNewThing");
    auto* field = added->add_field();
    field->set_name("value");
    field->set_number(1);
    field->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
    field->set_type(google::protobuf::FieldDescriptorProto::TYPE_INT32);
    return set.SerializeAsString();
  }

  // The writable folder is searched first, then the list of packaged roots. Built anew on each
  // call, it describes the same places every time; only the files in them change.
  ProtoRegistry::Sources sources() const { return {writable_.string(), {testsupport::protoDescRoot()}}; }

  fs::path writable_;
};

}  // namespace

TEST_F(DownloadedCopies, OnlyTheDownloadedFileReplacesItsPackagedCopyInTheSameOrder) {
  writeDownloaded("proto/pro_hero.pb", newerHeroSet());
  ProtoRegistry registry;
  EXPECT_TRUE(registry.load(sources()).empty());

  const auto& files = ProtoRegistry::descriptorFiles();
  // The sizes must agree before the loop uses one index for both lists.
  ASSERT_EQ(registry.loadedPaths().size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    // Slot i has to hold the same descriptor file whichever copy was taken, so the download sits
    // in its packaged copy's place and is not appended at the end.
    fs::path expected = files[i] == "proto/pro_hero.pb" ? downloaded(files[i])
                                                        : fs::path(testsupport::protoDescRoot()) / files[i];
    EXPECT_EQ(registry.loadedPaths()[i], expected.string());
  }

  // The newer field decodes although the client was built without it.
  const auto* hero = registry.findMessage("pro_hero.heroProto");
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->FindFieldByName("awaken_star"), nullptr);

  // A message only the download knows is decoded from the loaded descriptors.
  std::string error;
  // In the protobuf wire format 0x08 is field 1 as a varint (1 << 3 | 0), and 0x07 is its value,
  // which is the 7 expected below.
  auto fresh = registry.decode("pro_hero.SHeroNewThing", std::string("\x08\x07", 2), &error);
  ASSERT_TRUE(fresh) << error;
  // No generated class exists for this message, so its value is reached through the descriptor and
  // reflection.
  const auto* value = fresh->GetDescriptor()->FindFieldByName("value");
  EXPECT_EQ(fresh->GetReflection()->GetInt32(*fresh, value), 7);
}

// The cache hands back the registry it holds until a load would read other files: a download
// that adds a copy, stores one again, or takes one away.
TEST_F(DownloadedCopies, TheCacheLoadsAgainOnlyWhenADescriptorFileChanged) {
  packages::proto::ProtoRegistryCache cache;
  std::vector<std::string> reported;
  const auto report = [&](const std::string& error) { reported.push_back(error); };
  // Equal results mean that the cache handed back the registry it already held, and unequal ones
  // that it loaded again.
  const auto first = cache.get(sources(), report);
  EXPECT_EQ(cache.get(sources(), report), first) << "nothing changed";

  writeDownloaded("proto/pro_hero.pb", newerHeroSet());
  const auto withDownload = cache.get(sources(), report);
  EXPECT_NE(withDownload, first) << "a download added";
  EXPECT_NE(withDownload->findMessage("pro_hero.SHeroNewThing"), nullptr);
  EXPECT_EQ(cache.get(sources(), report), withDownload);

  // Stored again (a new file in its place, as the update's writes do), with other bytes.
  const fs::path staged = downloaded("proto/pro_hero.pb.new");
  std::ifstream packaged(fs::path(testsupport::protoDescRoot()) / "proto/pro_hero.pb", std::ios::binary);
  // Writes the packaged bytes beside the download and renames the result over it, so the final
  // path never holds a half-written file.
  std::ofstream(staged, std::ios::binary) << packaged.rdbuf();
  fs::rename(staged, downloaded("proto/pro_hero.pb"));
  // The list of paths is the same as for withDownload, so comparing paths alone would miss this
  // change. The missing message shows that the new bytes were read.
  const auto restored = cache.get(sources(), report);
  EXPECT_NE(restored, withDownload) << "a download stored again";
  EXPECT_EQ(restored->findMessage("pro_hero.SHeroNewThing"), nullptr);

  // Without the download the packaged copy is used again. Its content equals what restored was
  // loaded from, but it lies under another path, and that is enough for a new load.
  fs::remove(downloaded("proto/pro_hero.pb"));
  EXPECT_NE(cache.get(sources(), report), restored) << "a download removed";
  // Every load so far was of valid files, so the report callback must not have run yet.
  EXPECT_TRUE(reported.empty());

  writeDownloaded("proto/login.pb", "not a descriptor set at all");
  cache.get(sources(), report);
  ASSERT_EQ(reported.size(), 1u) << "a fresh load reports what it refused";
  EXPECT_NE(reported[0].find("login.pb"), std::string::npos);
}

TEST_F(DownloadedCopies, ABrokenDownloadFallsBackToThePackagedCopyAndIsReported) {
  // Text that does not parse as a descriptor set. The load has to report this one file and still
  // find login.CLogin, which then comes from the packaged copy.
  writeDownloaded("proto/login.pb", "not a descriptor set at all");
  ProtoRegistry registry;
  auto errors = registry.load(sources());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("login.pb"), std::string::npos);
  EXPECT_NE(registry.findMessage("login.CLogin"), nullptr);
}

TEST(ProtoRegistryLoad, AMissingFileIsReportedAndTheOthersStayUsable) {
  ProtoRegistry registry;
  // With no writable folder and a root that does not exist, not one file can be found, so there is
  // one error for each entry of descriptorFiles().
  auto errors = registry.load({"", {"/nonexistent-root"}});
  EXPECT_EQ(errors.size(), ProtoRegistry::descriptorFiles().size());
  // login.CLogin has a generated class in login.pb.h, but the lookup answers from what was loaded
  // and stays null.
  EXPECT_EQ(registry.findMessage("login.CLogin"), nullptr);
}

TEST(ProtoRegistryDecode, GeneratedAndDynamicDecodingAgree) {
  pro_hero::SHerosData data;
  // Three pets with different ids, kinds and levels, each with a nested attribute, so repeated and
  // nested fields go through both decoders.
  for (int i = 0; i < 3; ++i) {
    auto* hero = data.add_hero();
    hero->set_id(1000 + i);
    hero->set_hero_id(20 + i);
    hero->set_hero_level(i + 1);
    hero->add_attrs()->set_attr_id(4);
  }
  const std::string bytes = data.SerializeAsString();

  const auto decoded = nettest::decodedBothWays("pro_hero.SHerosData", bytes);
  ASSERT_EQ(decoded.size(), 2u);
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    EXPECT_EQ(decoded[i]->GetDescriptor()->full_name(), "pro_hero.SHerosData");
    // Comparing the serialised bytes covers the whole message at once, nested attributes included.
    EXPECT_EQ(decoded[i]->SerializeAsString(), bytes);
    // The cast succeeds only for the generated class, so entry 0 must be that class and entry 1 a
    // message built from descriptors.
    EXPECT_EQ(dynamic_cast<pro_hero::SHerosData*>(decoded[i].get()) != nullptr, i == 0) << "generated first";
  }
}

TEST(ProtoRegistryDecode, BadBodiesAndUnknownTypesAreErrors) {
  ProtoRegistry registry;
  ASSERT_TRUE(registry.load({"", {testsupport::protoDescRoot()}}).empty());
  // In the first body below, 0x2a is field 5 with the length-delimited wire type (5 << 3 | 2),
  // 0x7f announces 127 bytes, and one byte follows.
  std::string error;
  // A length-delimited field whose length runs past the end of the body.
  EXPECT_TRUE(registry.decode("login.SLogin", std::string("\x2a\x7f\x01", 3), &error) == nullptr);
  EXPECT_NE(error.find("login.SLogin"), std::string::npos);
  // An empty body is valid protobuf for a message without required fields, so the unknown name is
  // what makes this fail.
  EXPECT_TRUE(registry.decode("login.NoSuchMessage", "", &error) == nullptr);
  EXPECT_NE(error.find("unknown"), std::string::npos);
}

TEST(ProtoRegistryLoad, ASecondLoadIsRefusedAndKeepsTheFirst) {
  ProtoRegistry registry;
  ASSERT_TRUE(registry.load({"", {testsupport::protoDescRoot()}}).empty());
  // Reading from this root would give one error per descriptor file, as in the missing-file test
  // above. The single error shows that the second load is turned down as a whole.
  EXPECT_EQ(registry.load({"", {"/nonexistent-root"}}).size(), 1u);
  EXPECT_NE(registry.findMessage("login.CLogin"), nullptr);
  EXPECT_EQ(registry.loadedPaths().size(), ProtoRegistry::descriptorFiles().size());
}
