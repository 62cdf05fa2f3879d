/*
 * Serves framed protobuf messages to many socket clients from one poll loop. pollTogether() waits
 * on the descriptors of several servers, then serve() accepts links, reads and handles whole
 * frames, writes what is queued and removes closed links. Replies and pushes only queue bytes;
 * flush() sends them, at a reduced pace if a fault asks for it. A fault waits in faults_ under a
 * command and is played once, when that command next arrives. Closing a link leaves its Client in
 * clients_ until the end of serve(), so loops over clients_ stay valid meanwhile.
 */
#include "FramedServer.h"

#include "packages/net/NetFrame.h"

#include <poll.h>

#include <algorithm>
#include <iostream>
#include <random>

namespace devserver {

FramedServer::~FramedServer() = default;

bool FramedServer::start(const std::string& host, int port, std::string* error) {
  return listener_.open(host, port, error);
}

std::size_t FramedServer::openClients() const {
  // Counted by open peers, not by the size of clients_, which may still hold closed links until
  // serve() removes them.
  return std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return c->peer->open(); });
}

// Replies put aside by holdReplies_ are not included, as they have not reached the peer's queue.
std::size_t FramedServer::unsentBytes() const {
  std::size_t unsent = 0;
  for (const auto& c : clients_)
    if (c->peer->open()) unsent += c->peer->pendingOutput();
  return unsent;
}

void FramedServer::pollTogether(std::initializer_list<FramedServer*> servers, int timeoutMs) {
  std::vector<pollfd> fds;
  for (const FramedServer* server : servers) server->addPollFds(fds);
  // With no server listening there is nothing to wait for, so this returns at once and does not
  // sleep for the time-out.
  if (fds.empty()) return;
  ::poll(fds.data(), fds.size(), timeoutMs);
  // Runs after a time-out too, not only when a socket is ready: a trickle moves on with the clock,
  // and beforeReads() is called on each pass.
  for (FramedServer* server : servers)
    if (server->listening()) server->serve();
}

void FramedServer::addPollFds(std::vector<pollfd>& fds) const {
  if (!listening()) return;
  fds.push_back({listener_.fd(), POLLIN, 0});
  for (const auto& c : clients_)
    if (c->peer->open()) {
      // A trickle waits on the clock, not on the socket: the poll's time-out brings its next bytes.
      const bool writeNow = c->peer->hasOutput() && !c->trickleFrom;
      // POLLOUT is asked for only with output waiting. An idle socket is nearly always writable,
      // so asking each time would wake the poll at once and spin the loop.
      fds.push_back({c->peer->fd(), static_cast<short>(POLLIN | (writeNow ? POLLOUT : 0)), 0});
    }
}

void FramedServer::serve() {
  accept();
  beforeReads();
  for (auto& client : clients_) {
    read(*client);
    flush(*client);
    dropIfOverBound(*client);  // pushes fill a link too
  }
  // Closed links go only here, after the loop, because erasing inside it would invalidate its
  // iterator.
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(), [](const auto& c) { return !c->peer->open(); }),
                 clients_.end());
}

// A trickled answer is spread evenly over kTrickleSeconds. Of 1000 bytes, 250 are due after a
// quarter of the time; if 200 have gone, the next 50 are flushed. Once the time is up, the rest
// goes out and the link is back to normal.
void FramedServer::flush(Client& client) {
  if (!client.trickleFrom) return client.peer->flush(splitByteByByte_ || client.slow ? 1 : 0);
  const auto elapsed = clock_() - *client.trickleFrom;
  if (elapsed >= kTrickleSeconds) {
    client.trickleFrom.reset();
    return client.peer->flush(0);
  }
  const auto due = static_cast<std::size_t>(static_cast<double>(client.trickleBytes) * elapsed / kTrickleSeconds);
  // Also keeps the argument below from being 0, which is what a link without a limit passes.
  // Before the first answer trickleBytes is 0, so nothing is due yet.
  if (due <= client.trickleSent) return;
  const std::size_t before = client.peer->pendingOutput();
  client.peer->flush(due - client.trickleSent);
  // Counts what really left the queue, since the socket may take less than was offered.
  client.trickleSent += before - client.peer->pendingOutput();
}

void FramedServer::accept() {
  while (auto fd = listener_.accept()) {
    clients_.push_back(std::make_unique<Client>(*fd, [this](std::uint32_t cmd) { return knows(cmd); }));
    ++accepted_;
  }
}

// Handles each whole frame that has arrived. An incomplete one stays in the client's reader, and
// the next pass goes on with it.
void FramedServer::read(Client& client) {
  std::string bytes;
  if (!client.peer->readAvailable(bytes)) {
    client.peer->shutdown();
    return;
  }
  if (bytes.empty()) return;
  client.reader.append(bytes);
  packages::net::FrameReader::Frame frame;
  for (;;) {
    auto result = client.reader.next(frame);
    if (result == packages::net::FrameReader::Result::NeedMore) return;
    if (result == packages::net::FrameReader::Result::BadHead) {
      client.peer->shutdown();  // a client that cannot frame is not served further
      return;
    }
    const std::string body(frame.body);
    noteReceived(frame.cmd);
    if (!playFault(client, frame.cmd)) handle(client, frame.cmd, body);
    // Checked after each frame, so that a client sending many requests in one go without reading
    // the answers cannot pile up output past the bound by more than one request's worth.
    if (!client.peer->open() || dropIfOverBound(client)) return;
  }
}

void FramedServer::noteReceived(std::uint32_t cmd) {
  // Trimmed by half a log at a time, so that keeping the latest costs nothing per command.
  if (!wholeCommandLog_ && received_.size() >= 2 * kCommandLogBound)
    received_.erase(received_.begin(), received_.end() - static_cast<std::ptrdiff_t>(kCommandLogBound));
  // Once trimmed, the log holds between kCommandLogBound + 1 and twice that bound of the latest
  // commands; with wholeCommandLog_ it keeps growing.
  received_.push_back(cmd);
}

// True only when this call closes the link. One already closed gives false, so it is not counted
// twice in dropped_, and read() has to ask open() separately. Exactly kUnsentBound bytes are still
// allowed.
bool FramedServer::dropIfOverBound(Client& client) {
  const std::size_t unsent = client.peer->pendingOutput();
  if (!client.peer->open() || unsent <= kUnsentBound) return false;
  std::cerr << "devserver: dropped the link of " << (client.userId.empty() ? "an account not logged in" : client.userId)
            << " (descriptor " << client.peer->fd() << "): " << unsent << " bytes of replies unread, over the bound of "
            << kUnsentBound << "\n";
  client.peer->shutdown();
  ++dropped_;
  return true;
}

// Command 0 means that there is no answer to send, and a null message gives a frame with an empty
// body.
void FramedServer::reply(Client& client, std::uint32_t cmd, const google::protobuf::Message* msg) {
  if (cmd == 0) return;
  std::string frame = packages::net::encodeFrame(cmd, msg ? msg->SerializeAsString() : std::string());
  // The first answer after a trickle fault is the one spread out, with what was queued before it.
  if (client.trickleFrom && client.trickleBytes == 0) client.trickleBytes = client.peer->pendingOutput() + frame.size();
  if (holdReplies_)
    client.held.push_back(std::move(frame));
  else
    client.peer->queue(frame);
}

// Keeps the order in which the replies were made. It only moves them to the peer's queue; a later
// flush() writes them.
void FramedServer::releaseHeldReplies() {
  for (auto& client : clients_) {
    while (!client->held.empty()) {
      client->peer->queue(client->held.front());
      client->held.pop_front();
    }
  }
}

// Goes straight to the peer's queue even while replies are held, so a push can arrive before an
// earlier reply.
void FramedServer::push(std::uint32_t cmd, const google::protobuf::Message* msg) {
  const std::string frame = packages::net::encodeFrame(cmd, msg ? msg->SerializeAsString() : std::string());
  for (auto& client : clients_)
    if (client->loggedIn) client->peer->queue(frame);
}

// The Client belongs to clients_, so the pointer must not be kept past the serve() that removes
// the link.
FramedServer::Client* FramedServer::loggedInClient(const std::string& userId) {
  for (auto& client : clients_)
    if (client->loggedIn && client->peer->open() && client->userId == userId) return client.get();
  return nullptr;
}

// Reaches each logged-in link of the player. True means that the frame was queued, not that it has
// been received.
bool FramedServer::pushTo(std::int64_t playerId, std::uint32_t cmd, const google::protobuf::Message* msg) {
  const std::string frame = packages::net::encodeFrame(cmd, msg ? msg->SerializeAsString() : std::string());
  bool sent = false;
  for (auto& client : clients_)
    if (client->loggedIn && client->playerId == playerId) {
      client->peer->queue(frame);
      sent = true;
    }
  return sent;
}

bool FramedServer::connected(std::int64_t playerId) const {
  for (const auto& client : clients_)
    if (client->loggedIn && client->playerId == playerId) return true;
  return false;
}

void FramedServer::closeClients() {
  for (auto& client : clients_) client->peer->shutdown();
}

void FramedServer::sendBadHead() {
  std::string head = packages::net::encodeFrame(1, "");
  // The body is empty, so the length was 0; setting its highest byte, the fourth in little-endian
  // order, to 1 gives 256 * 256 * 256.
  head[7] = '\x01';  // length 16777216
  for (auto& client : clients_) client->peer->queue(head + std::string(64, '\x5a'));
}

// True means that the fault took the place of the answer and the request is not handled. False
// lets it be handled as usual, with a slow or trickled answer if the fault set that up.
bool FramedServer::playFault(Client& client, std::uint32_t cmd) {
  auto it = faults_.find(cmd);
  if (it == faults_.end()) return false;
  // Copied before the erase, which invalidates the iterator. Erasing it first makes the fault play
  // once.
  const Fault fault = it->second;
  faults_.erase(it);
  switch (fault) {
    case Fault::Garbage: {
      // sizeof counts the NULs inside the literal and stops at its end.
      static constexpr char kGarbage[] = "\xff\xfe\xfd\xfc garbage \x00\x01\x02";
      // The length is passed explicitly, as a string built from the pointer alone would end at the
      // first NUL.
      client.peer->queue(std::string(kGarbage, sizeof kGarbage - 1));
      return true;
    }
    case Fault::OverlongBody: {
      // One byte over the longest body, under the command that would normally answer this request.
      std::string frame = packages::net::encodeFrame(answerOf(cmd), std::string(packages::net::MSG_BUF_MAX_LENGTH + 1, 'x'));
      client.peer->queue(frame);
      return true;
    }
    case Fault::CloseLink: client.peer->shutdown(); return true;
    case Fault::Die: die(); return true;
    case Fault::SlowReply: client.slow = true; return false;
    case Fault::TrickleReply:
      client.trickleFrom = clock_();
      // A total of 0 marks the trickle as waiting for its answer; reply() fills it in when the
      // first one is made.
      client.trickleBytes = client.trickleSent = 0;
      return false;
  }
  return false;
}

void FramedServer::die() {
  listener_.close();
  for (auto& client : clients_) client->peer->reset();
}

// 32 hexadecimal digits of 4 random bits each, 128 bits in all. The mask keeps the low four bits:
// 0x2B gives 0xB, the digit b.
std::string FramedServer::newToken() {
  static constexpr char hex[] = "0123456789abcdef";
  std::random_device device;
  std::string token;
  for (int i = 0; i < 32; ++i) token.push_back(hex[device() & 0xF]);
  return token;
}

}  // namespace devserver
