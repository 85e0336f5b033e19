// The HTTP server of the entry from the tables. It only carries requests:
// each table request waits in a queue until the program's key loop (woken
// through `wake`) answers it on the one thread that writes the files, so a
// phone's "ok" comes after its result is on the disk. The live results
// (/results/) are files of one folder, read and sent as they are.
#pragma once
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/config.h"
#include "platform/wakeup.h"
#include "tables/table_desk.h"

// host:port of the server.
struct ServerAddress {
  std::string host = "127.0.0.1";
  int port = 8080;
  friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};
// "host:port" (host a name or IPv4 address, port 0-65535); nullopt otherwise.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);
// The setting `table_server` (the user's own file or the environment), or
// the default 127.0.0.1:8080; nullopt when it is set and cannot be read.
std::optional<ServerAddress> TableServerSetting(const Config& cfg);
// The host the tables reach the server at: the bound host, or for 0.0.0.0
// the machine's first IPv4 address on a network (127.0.0.1 without one).
std::string ReachableHost(const ServerAddress& bound);
// http://host:port/t/<table>/<code>/
std::string TableAddress(const std::string& host, int port, int table, const std::string& code);

// How long a wrong code's answer is held back, after `failures` wrong codes
// from the same client address: growing from 250 ms to at most 4 s.
int WrongCodeDelayMs(int failures);

struct PendingRequest;

class TableServer {
 public:
  TableServer();
  ~TableServer();  // stops it
  TableServer(const TableServer&) = delete;
  TableServer& operator=(const TableServer&) = delete;

  // Binds and starts listening; false with `error` (the system's words) when
  // the address cannot be taken. Port 0 takes a free port (see port()).
  bool Start(const ServerAddress& address, std::string& error);
  // Stops listening; requests still queued are refused.
  void Stop();
  bool running() const { return running_; }
  int port() const { return port_; }
  // The tables' codes: a request with a wrong one is refused at once, never
  // queued for the key loop. Until they are given, the key loop's answer
  // checks them alone.
  void SetCodes(const TableCodes& codes);
  // The folder whose files /results/ serves; empty: none yet.
  void SetResultsFolder(const std::filesystem::path& folder);

  // Signalled whenever a request waits; the key loop watches it.
  const Wakeup& wake() const { return wake_; }
  // On the program's thread: answers every request waiting, through `answer`.
  // Returns how many were answered.
  using Responder = std::function<Answer(const Route&, std::string_view body)>;
  int ServePending(const Responder& answer);

  // Longest wait of a request for the key loop before it is refused.
  std::chrono::milliseconds queue_wait{15000};

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Wakeup wake_;
  bool running_ = false;
  int port_ = 0;
};

// The answer to /results/<file> from `folder`: a plain file of it, never a
// link, a folder or anything outside it.
Answer ResultsFile(const std::filesystem::path& folder, const std::string& file);
