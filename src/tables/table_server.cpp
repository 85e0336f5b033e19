#include "tables/table_server.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>

#include "platform/shared_library.h"
#include "tables/http_module.h"

namespace {

const char* const kBusyText = "Судья занят, отправьте еще раз";
const char* const kNoResultsText = "Результатов еще нет";
const char* const kNotFoundText = "Нет такой страницы";
const char* const kMethodText = "Такой запрос не принимается";
const char* const kBadRequestText = "Неверный запрос";

constexpr int kListenBacklog = 256;
// Every phone of a large room may hold a connection open between its polls.
constexpr size_t kServerThreads = 48;

std::string ContentTypeOf(const std::string& file) {
  auto ends = [&](std::string_view ext) {
    return file.size() >= ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".png")) return "image/png";
  if (ends(".txt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// The module's server and the response it gave with the request.
struct HttpResponse {
  void* response;
  KalvadoHttpReply* reply;
};

void Send(const HttpResponse& res, const Answer& a) {
  res.reply(res.response, a.status, a.body.data(), a.body.size(), a.content_type.c_str());
}

// The HTTP module, loaded when a server first starts and kept to the exit
// (OpenSSL, under it, keeps its state in its globals); a module that cannot
// be loaded is looked for again at the next start.
const KalvadoHttpServerApi* HttpServerApi(std::string& why) {
  static const KalvadoHttpServerApi* api = nullptr;
  static std::mutex loading;
  std::lock_guard lock(loading);
  if (api) return api;
  std::optional<SharedLibrary> lib = OpenProgramModule(kHttpModuleFile, why);
  using Entry = const KalvadoHttpServerApi* (*)();
  Entry entry = nullptr;
  if (lib && FindFunction(*lib, kHttpModuleEntry, entry, why)) {
    const KalvadoHttpServerApi* found = entry();
    if (found && found->version == kKalvadoHttpVersion) {
      KeepLoaded(*lib);
      api = found;
      return api;
    }
    why = "another version of the module";
  }
  why = std::string("cannot load ") + kHttpModuleFile + ": " + why;
  return nullptr;
}

// The library listens with a backlog of 5, so that a room of phones
// connecting at once loses connections and waits a second for the retry;
// the listening socket of `port` gets a longer queue (listen again).
void LengthenBacklog(int port) {
  for (int fd = 3; fd < 1024; ++fd) {
    int listening = 0;
    socklen_t len = sizeof listening;
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening) continue;
    sockaddr_storage addr{};
    socklen_t alen = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &alen) != 0 || addr.ss_family != AF_INET) continue;
    if (ntohs(reinterpret_cast<const sockaddr_in*>(&addr)->sin_port) != port) continue;
    listen(fd, kListenBacklog);
  }
}

}  // namespace

std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  ServerAddress a;
  a.host = std::string(text.substr(0, colon));
  const std::string_view port = text.substr(colon + 1);
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), a.port);
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || a.port < 0 || a.port > 65535)
    return std::nullopt;
  const bool host_ok = std::all_of(a.host.begin(), a.host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
  if (!host_ok) return std::nullopt;
  return a;
}

std::optional<ServerAddress> TableServerSetting(const Config& cfg) {
  const std::optional<std::string> value = ReadSettings(cfg).table_server;
  if (!value) return ServerAddress{};
  return ParseServerAddress(*value);
}

std::string ReachableHost(const ServerAddress& bound) {
  if (bound.host != "0.0.0.0") return bound.host;
  ifaddrs* list = nullptr;
  std::string found = "127.0.0.1";
  if (getifaddrs(&list) != 0) return found;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
      found = text;
      break;
    }
  }
  freeifaddrs(list);
  return found;
}

std::string TableAddress(const std::string& host, int port, int table, const std::string& code) {
  return "http://" + host + ":" + std::to_string(port) + "/t/" + std::to_string(table) + "/" + code + "/";
}

int WrongCodeDelayMs(int failures) {
  if (failures <= 0) return 0;
  const int shift = std::min(failures - 1, 4);
  return 250 << shift;
}

Answer ResultsFile(const std::filesystem::path& folder, const std::string& file) {
  if (folder.empty()) return Refusal(404, kNoResultsText);
  const Route check = ParseRoute("GET", "/results/" + file);
  if (check.kind != Route::kResults || check.file != file) return Refusal(404, kNotFoundText);
  std::error_code ec;
  const std::filesystem::path path = folder / file;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return Refusal(404, kNotFoundText);
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return Refusal(404, kNotFoundText);
  return Answer{200, std::move(bytes), ContentTypeOf(file)};
}

struct PendingRequest {
  enum State { kWaiting, kTaken, kAbandoned, kDone };
  Route route;
  std::string body;
  State state = kWaiting;
  Answer answer;
};

struct TableServer::Impl {
  TableServer* owner = nullptr;
  const KalvadoHttpServerApi* api = nullptr;
  void* server = nullptr;  // the module's, while it runs
  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<PendingRequest>> queue;
  std::map<std::string, int> wrong_codes;  // by client address
  std::filesystem::path results;
  std::optional<TableCodes> codes;
  bool stopping = false;

  ~Impl() {
    if (server) api->destroy(server);
  }
  // A request of the module's, answered on its thread.
  static void Handle(void* context, const KalvadoHttpRequest* request, void* response, KalvadoHttpReply* reply);
  void Respond(const KalvadoHttpRequest& req, const HttpResponse& res);
};

void TableServer::Impl::Handle(void* context, const KalvadoHttpRequest* request, void* response,
                               KalvadoHttpReply* reply) {
  const HttpResponse res{response, reply};
  try {
    static_cast<Impl*>(context)->Respond(*request, res);
  } catch (...) {
    Send(res, Refusal(500, kBadRequestText));
  }
}

void TableServer::Impl::Respond(const KalvadoHttpRequest& req, const HttpResponse& res) {
  if (req.error_status != 0) {
    if (req.error_status == 413) Send(res, Refusal(413, kBodyTooLargeText));
    else if (req.error_status == 405) Send(res, Refusal(405, kMethodText));
    else if (req.error_status == 500) Send(res, Refusal(500, kBadRequestText));
    else Send(res, Refusal(req.error_status >= 400 ? req.error_status : 400, kBadRequestText));
    return;
  }
  const std::string_view method = req.method;
  if (method != "GET" && method != "HEAD" && method != "POST") {
    Send(res, Refusal(405, kMethodText));
    return;
  }
  Impl& im = *this;
  const Route route = ParseRoute(method == "HEAD" ? "GET" : std::string(method), req.path);
  if (route.kind == Route::kResults) {
    std::filesystem::path folder;
    {
      std::lock_guard lock(im.mutex);
      folder = im.results;
    }
    Send(res, ResultsFile(folder, route.file));
    return;
  }
  if (route.kind == Route::kNone) {
    Send(res, Refusal(404, kNotFoundText));
    return;
  }
  auto pending = std::make_shared<PendingRequest>();
  pending->route = route;
  pending->body.assign(req.body, req.body_size);
  std::unique_lock lock(im.mutex);
  if (im.stopping) {
    Send(res, Refusal(503, kBusyText));
    return;
  }
  Answer answer;
  if (im.codes && !CodesMatch(route.code, (*im.codes)[static_cast<size_t>(route.table)])) {
    answer = Refusal(403, kWrongCodeText);
  } else {
    im.queue.push_back(pending);
    SignalWakeup(owner->wake());
    if (!im.changed.wait_for(lock, owner->queue_wait, [&] { return pending->state == PendingRequest::kDone; })) {
      if (pending->state == PendingRequest::kWaiting) {
        pending->state = PendingRequest::kAbandoned;
        Send(res, Refusal(503, kBusyText));
        return;
      }
      im.changed.wait(lock, [&] { return pending->state == PendingRequest::kDone; });
    }
    answer = pending->answer;
  }
  if (answer.status == 403) {
    // A wrong code: held back longer for each one from the same address.
    const int delay = WrongCodeDelayMs(++im.wrong_codes[req.remote_addr]);
    im.changed.wait_for(lock, std::chrono::milliseconds(delay), [&] { return im.stopping; });
  }
  lock.unlock();
  Send(res, answer);
}

TableServer::TableServer() : impl_(std::make_unique<Impl>()), wake_(OpenWakeup()) {}

TableServer::~TableServer() {
  Stop();
  CloseWakeup(wake_);
}

void TableServer::SetCodes(const TableCodes& codes) {
  std::lock_guard lock(impl_->mutex);
  impl_->codes = codes;
}

void TableServer::SetResultsFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(impl_->mutex);
  impl_->results = folder;
}

bool TableServer::Start(const ServerAddress& address, std::string& error) {
  if (running_) return true;
  const KalvadoHttpServerApi* api = HttpServerApi(error);
  if (!api) return false;
  impl_ = std::make_unique<Impl>();
  Impl& im = *impl_;
  im.owner = this;
  im.api = api;
  const KalvadoHttpSettings settings{kMaxBodyBytes, 10, 10, 100, 2, kServerThreads};
  im.server = api->create(&settings, &Impl::Handle, &im);
  const int bound = api->bind(im.server, address.host.c_str(), address.port);
  port_ = bound > 0 ? bound : 0;
  if (port_ == 0) {
    error = std::strerror(errno);
    return false;
  }
  LengthenBacklog(port_);
  void* server = im.server;
  im.thread = std::thread([api, server] { api->listen(server); });
  // A stop before the library's loop has begun would be missed by it.
  for (int waited = 0; !api->is_running(server) && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  running_ = true;
  return true;
}

void TableServer::Stop() {
  if (!running_) return;
  Impl& im = *impl_;
  {
    std::lock_guard lock(im.mutex);
    im.stopping = true;
    for (auto& p : im.queue) {
      p->answer = Refusal(503, kBusyText);
      p->state = PendingRequest::kDone;
    }
    im.queue.clear();
  }
  im.changed.notify_all();
  im.api->stop(im.server);
  if (im.thread.joinable()) im.thread.join();
  running_ = false;
  TakeWakeup(wake_);
}

int TableServer::ServePending(const Responder& answer) {
  TakeWakeup(wake_);
  int served = 0;
  Impl& im = *impl_;
  for (;;) {
    std::shared_ptr<PendingRequest> p;
    {
      std::lock_guard lock(im.mutex);
      if (im.queue.empty()) break;
      p = im.queue.front();
      im.queue.pop_front();
      if (p->state != PendingRequest::kWaiting) continue;
      p->state = PendingRequest::kTaken;
    }
    Answer a;
    try {
      a = answer(p->route, p->body);
    } catch (...) {
      {
        std::lock_guard lock(im.mutex);
        p->answer = Refusal(500, kBusyText);
        p->state = PendingRequest::kDone;
      }
      im.changed.notify_all();
      throw;
    }
    {
      std::lock_guard lock(im.mutex);
      p->answer = std::move(a);
      p->state = PendingRequest::kDone;
    }
    im.changed.notify_all();
    ++served;
  }
  return served;
}
