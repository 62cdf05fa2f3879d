#include "GameServer.h"

#include "login.pb.h"
#include "packages/net/LoginDigest.h"
#include "packages/net/NetFrame.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <poll.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace devserver {

namespace {
bool isKnown(std::uint32_t cmd) { return packages::proto::gameCommands().byNumber(cmd) != nullptr; }

// The reply of a request that has one: the server message of the same stem, unless that is a
// push (those requests are answered by pushes or not at all).
std::uint32_t replyOf(std::uint32_t request) {
  const auto* info = packages::proto::gameCommands().byNumber(request);
  if (!info || info->name.empty() || info->name[0] != 'C') return 0;
  std::string name = "S";
  name.append(info->name.substr(1));
  const auto* answer = packages::proto::gameCommands().byName(name);
  return answer && !answer->push ? answer->number : 0;
}
}  // namespace

GameServer::GameServer(Options options) : options_(std::move(options)) {}
GameServer::~GameServer() = default;

bool GameServer::start(std::string* error) { return listener_.open(options_.host, options_.port, error); }

std::size_t GameServer::openClients() const {
  return std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return c->peer->open(); });
}

void GameServer::poll(int timeoutMs) {
  std::vector<pollfd> fds{{listener_.fd(), POLLIN, 0}};
  for (const auto& c : clients_)
    if (c->peer->open()) fds.push_back({c->peer->fd(), static_cast<short>(POLLIN | (c->peer->hasOutput() ? POLLOUT : 0)), 0});
  ::poll(fds.data(), fds.size(), timeoutMs);
  accept();
  // Indexes: a handler never adds clients, but reading may close one.
  for (std::size_t i = 0; i < clients_.size(); ++i) {
    Client& client = *clients_[i];
    read(client);
    client.peer->flush(splitByteByByte_ ? 1 : 0);
  }
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(), [](const auto& c) { return !c->peer->open(); }),
                 clients_.end());
}

void GameServer::accept() {
  while (auto fd = listener_.accept()) {
    clients_.push_back(std::make_unique<Client>(*fd, isKnown));
    ++accepted_;
  }
}

void GameServer::read(Client& client) {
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
    std::string body(frame.body);
    handle(client, frame.cmd, body);
    if (!client.peer->open()) return;
  }
}

void GameServer::handle(Client& client, std::uint32_t cmd, std::string_view body) {
  received_.push_back(cmd);
  if (cmd == game_cmd::CHeartBeat) {
    if (!silentOnHeartBeat_) send(client, packages::net::encodeFrame(game_cmd::SHeartBeat, ""));
    return;
  }
  if (cmd == game_cmd::CLogin) return onLogin(client, body);
  if (cmd == game_cmd::CReconnect) return onReconnect(client, body);
  if (cmd == game_cmd::CCreatePlayer && client.awaitingCreate) {
    options_.player.created = true;
    return acceptLogin(client);
  }
  // Nothing but the login is served on a link that has not logged in.
  if (!client.loggedIn) {
    client.peer->shutdown();
    return;
  }
  if (auto data = options_.player.dataReply(cmd)) return reply(client, replyOf(cmd), data.get());
  if (std::uint32_t answer = replyOf(cmd)) reply(client, answer);
}

void GameServer::onLogin(Client& client, std::string_view body) {
  login::CLogin msg;
  login::SLogin answer;
  const bool parsed = msg.ParseFromArray(body.data(), static_cast<int>(body.size()));
  bool allowed = false;
  if (parsed && msg.has_magic())
    allowed = msg.magic() == packages::net::loginDigest(msg.user_id(), options_.loginDigestKey);
  else if (parsed && msg.has_pass_code())
    allowed = passCodes_.count(msg.pass_code()) != 0;
  if (!allowed) {
    answer.set_ret(error_message::ACCOUNT_PASSWD_ERROR);
    return reply(client, game_cmd::SLogin, &answer);
  }
  client.userId = msg.user_id();
  if (!options_.player.created) {
    client.awaitingCreate = true;
    answer.set_ret(error_message::CREATE_PLAYER);
    return reply(client, game_cmd::SLogin, &answer);
  }
  acceptLogin(client);
}

void GameServer::acceptLogin(Client& client) {
  client.loggedIn = true;
  client.awaitingCreate = false;
  login::SLogin answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_server_time(static_cast<std::int64_t>(std::time(nullptr)));
  *answer.mutable_player_info() = options_.player.info;
  *answer.mutable_vip_info() = options_.player.vip;
  const std::string token = newToken();
  sessions_[client.userId] = token;
  answer.set_session_token(token);
  reply(client, game_cmd::SLogin, &answer);
}

void GameServer::onReconnect(Client& client, std::string_view body) {
  login::CReconnect msg;
  login::SReconnect answer;
  // A reconnect resumes only the session this server handed out at login.
  auto session = sessions_.end();
  if (msg.ParseFromArray(body.data(), static_cast<int>(body.size()))) session = sessions_.find(msg.user_id());
  if (session == sessions_.end() || msg.session_token().empty() || session->second != msg.session_token()) {
    answer.set_ret(error_message::UNKNOW_PLAYER);
    return reply(client, game_cmd::SReconnect, &answer);
  }
  client.userId = msg.user_id();
  client.loggedIn = true;
  answer.set_ret(error_message::SUCCESS);
  answer.set_energy(options_.player.info.energy());
  answer.set_gold(options_.player.info.gold());
  answer.set_diamond(options_.player.info.diamond());
  answer.set_server_time(static_cast<std::int64_t>(std::time(nullptr)));
  reply(client, game_cmd::SReconnect, &answer);
}

void GameServer::reply(Client& client, std::uint32_t cmd, const google::protobuf::Message* msg) {
  if (cmd == 0) return;
  const std::string frame = packages::net::encodeFrame(cmd, msg ? msg->SerializeAsString() : std::string());
  if (holdReplies_) {
    client.held.push_back(frame);
    return;
  }
  send(client, frame);
}

void GameServer::send(Client& client, const std::string& frame) { client.peer->queue(frame); }

void GameServer::releaseHeldReplies() {
  for (auto& client : clients_) {
    while (!client->held.empty()) {
      send(*client, client->held.front());
      client->held.pop_front();
    }
  }
}

void GameServer::push(std::uint32_t cmd, const google::protobuf::Message* msg) {
  const std::string frame = packages::net::encodeFrame(cmd, msg ? msg->SerializeAsString() : std::string());
  for (auto& client : clients_)
    if (client->loggedIn) send(*client, frame);
}

void GameServer::closeClients() {
  for (auto& client : clients_) client->peer->shutdown();
}

void GameServer::sendBadHead() {
  // A length far above what a client accepts.
  std::string head = packages::net::encodeFrame(game_cmd::SItemData, "");
  head[4] = '\x00';
  head[5] = '\x00';
  head[6] = '\x00';
  head[7] = '\x01';
  for (auto& client : clients_) send(*client, head + std::string(64, '\x5a'));
}

std::string GameServer::newToken() {
  static constexpr char hex[] = "0123456789abcdef";
  std::random_device device;
  std::string token;
  for (int i = 0; i < 32; ++i) token.push_back(hex[device() & 0xF]);
  return token;
}

}  // namespace devserver
