/*
 * Fetches the launch records one after another over HTTP, then reports completion. request finds
 * the address of a step, onReply checks and stores the reply and requests the next step. The files
 * are the link between steps: the origin info's address comes from the stored server info, and the
 * last two addresses come from the stored origin info. With an empty build key the server info is
 * left out and the origin address comes from the setup. A failure stops the chain at a box, where
 * yes repeats that step and no quits.
 */
#include "app/records/Launch/LaunchSequence.h"

#include "app/base/Language.h"
#include "app/base/QelFileUtils.h"
#include "app/records/Launch/BootstrapRecord.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Launch/OriginInfo.h"
#include "app/records/Launch/ServerList.h"
#include "app/records/Launch/StoredRecordText.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

#include <cstring>

namespace app {
namespace {

using Step = LaunchSequence::Step;

const char* fileOf(Step step) {
  switch (step) {
    case Step::ServerInfo: return QelFileUtils::server_info_filename;
    case Step::OriginInfo: return QelFileUtils::origin_info_filename;
    case Step::ServerList: return QelFileUtils::server_list_filename;
    default: return QelFileUtils::open_config_filename;
  }
}

// This order is tied to addressOf, which reads the record of an earlier step; a step moved ahead
// of its source would find no address or an old one.
Step nextOf(Step step) {
  switch (step) {
    case Step::ServerInfo: return Step::OriginInfo;
    case Step::OriginInfo: return Step::ServerList;
    case Step::ServerList: return Step::FeatureSwitches;
    default: return Step::Done;
  }
}

// Read once after each store, like every reader of these records.
std::string storedRecord(const QelFileUtils& files, Step step) { return storedRecordText(files, fileOf(step)); }

}  // namespace

// The texts are read through setup_, as the parameter has been moved from, so setup_ has to be
// initialised before texts_.
LaunchSequence::LaunchSequence(LaunchPrompts& prompts, LaunchSetup setup)
    : prompts_(prompts),
      setup_(std::move(setup)),
      texts_{setup_.texts.text("updater", "title_info_not_get"), setup_.texts.text("updater", "msg_info_not_get"),
             setup_.texts.text("updater", "title_server_list_not_get"),
             setup_.texts.text("updater", "msg_server_list_not_get"), setup_.texts.text("updater", "title_store_fail"),
             setup_.texts.text("updater", "msg_disk_full"), setup_.texts.text("updater", "msg_folder_readonly")} {}

LaunchSequence::~LaunchSequence() {
  *alive_ = false;
  // The reply callback holds a bare this, so a request still running must not outlive the
  // sequence. Box answers are covered by the flag instead.
  if (request_) setup_.http.cancel(*request_);
}

// The delay is unscaled, so a change of the time scale neither stretches nor shortens it. There is
// one timer_ slot, and a new call replaces what it held.
void LaunchSequence::after(float seconds, std::function<void()> then) {
  engine::Scheduler::Options options;
  options.delay = seconds;
  options.times = 1;
  options.scaled = false;
  timer_ = engine::ScopedTimer(engine::scheduler().schedule([then = std::move(then)](float) { then(); }, options));
}

void LaunchSequence::start() {
  engine::scheduler().setTimeScale(1);
  if (!setup_.showHealthNotice) {
    loadInfo();
    return;
  }
  step_ = Step::HealthNotice;
  // loadInfo only sets the next timer here; the request itself is made when that delay has run.
  after(kHealthNoticeSeconds, [this] {
    loadInfo();
    prompts_.healthNoticeDone();
  });
}

void LaunchSequence::loadInfo() {
  step_ = Step::Starting;
  after(kChainDelaySeconds, [this] { request(setup_.info.key.empty() ? Step::OriginInfo : Step::ServerInfo); });
}

std::optional<std::string> LaunchSequence::addressOf(Step step, std::string* error) const {
  switch (step) {
    case Step::ServerInfo: return setup_.info.server_info;
    case Step::OriginInfo:
      if (setup_.info.key.empty()) return setup_.info.origin_url;
      return originAddressFor(storedRecord(setup_.files, Step::ServerInfo), setup_.info.key, error);
    // The server list and the feature switches share the origin record and differ only in the
    // field they take.
    default: {
      auto origin = OriginInfo::parse(storedRecord(setup_.files, Step::OriginInfo), error);
      if (!origin) return std::nullopt;
      return step == Step::ServerList ? origin->server_list : origin->open_config;
    }
  }
}

void LaunchSequence::request(Step step) {
  step_ = step;
  std::string error;
  auto address = addressOf(step, &error);
  // Without an address no request is sent, but the player gets the same box as for a failed
  // download, and a retry reads the stored record again.
  if (!address) {
    fail(step, "the stored records name no address: " + error);
    return;
  }
  request_ = setup_.http.get(*address, [this, step](const engine::HttpResponse& r) { onReply(step, r); });
}

// Runs the parser for the step's record over the reply. For the server info that includes finding
// the build's own entry, so a well-formed record without it is refused here, before the next step
// needs it.
bool LaunchSequence::accepts(Step step, const std::string& body, std::string* error) const {
  switch (step) {
    case Step::ServerInfo: return originAddressFor(body, setup_.info.key, error).has_value();
    case Step::OriginInfo: return OriginInfo::parse(body, error).has_value();
    case Step::ServerList: return ServerList::parse(body, error).has_value();
    default: return OpenConfig::parse(body, error).has_value();
  }
}

void LaunchSequence::onReply(Step step, const engine::HttpResponse& response) {
  // The request has ended, so the destructor has nothing left to cancel.
  request_.reset();
  if (response.outcome != engine::HttpResponse::Outcome::Completed || response.status != 200) {
    // A status of 0 means there is no HTTP status to name, so the transport's error text is logged
    // instead.
    fail(step, response.status ? "status " + std::to_string(response.status) : response.error);
    return;
  }
  std::string error;
  // Checking comes before storing, so a malformed reply does not replace the record already on
  // disk.
  if (!accepts(step, response.body, &error)) {
    fail(step, "malformed record: " + error);
    return;
  }
  int errorNumber = 0;
  // The next step reads its address back from this file, so the chain must not go on when the
  // write fails.
  if (!setup_.files.writeFile(fileOf(step), setup_.files.getDownloadPath(), response.body, &errorNumber)) {
    failToStore(step, errorNumber);
    return;
  }
  const Step next = nextOf(step);
  if (next == Step::Done) {
    step_ = Step::Done;
    prompts_.completed();
    return;
  }
  request(next);
}

void LaunchSequence::fail(Step step, const std::string& why) {
  engine::logWarning(std::string("launch: ") + fileOf(step) + ": " + why);
  // The last two steps share the server list's wording; the first two use the general one.
  const bool list = step == Step::ServerList || step == Step::FeatureSwitches;
  askRetry(step, list ? texts_.listTitle : texts_.infoTitle, list ? texts_.listText : texts_.infoText);
}

void LaunchSequence::failToStore(Step step, int errorNumber) {
  engine::logError(std::string("launch: ") + fileOf(step) + ": cannot store the record: " +
                   std::strerror(errorNumber));
  // Any error other than want of room is shown with the read-only folder text; the log line above
  // keeps the actual cause.
  askRetry(step, texts_.storeTitle, engine::isOutOfRoom(errorNumber) ? texts_.diskFullText : texts_.readOnlyText);
}

// The box may be answered after the sequence is gone, so the flag is tested before this is
// touched. A retry repeats only the failed step, since the records stored before it are still
// there.
void LaunchSequence::askRetry(Step step, const std::string& title, const std::string& text) {
  std::weak_ptr<bool> alive = alive_;
  prompts_.askRetry(title, text, [this, alive, step](bool retry) {
    if (auto living = alive.lock(); !living || !*living) return;
    if (retry) {
      request(step);
    } else {
      prompts_.quit();
    }
  });
}

}  // namespace app
