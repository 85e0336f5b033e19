// The HTTP side of the table server, built as a module of the program's own
// (kalvado-http.so, which links cpp-httplib and through it OpenSSL) and
// loaded when the server starts. Plain C types only: the module and the
// program share nothing but these declarations.
#pragma once
#include <cstddef>

extern "C" {

// How the server holds its connections.
struct KalvadoHttpSettings {
  size_t payload_max_bytes;
  int read_timeout_s;
  int write_timeout_s;
  size_t keep_alive_max_count;
  int keep_alive_timeout_s;
  size_t threads;
};

// One request for the program to answer. `error_status` is 0 for a request
// of a method the program takes (GET, HEAD, POST, PUT, PATCH, DELETE,
// OPTIONS); otherwise the request failed in the library (no route, too
// large, malformed, an exception) with that status, and only the rest of
// the fields that the library filled in are meaningful.
struct KalvadoHttpRequest {
  int error_status;
  const char* method;
  const char* path;
  const char* body;
  size_t body_size;
  const char* remote_addr;
};

// Sets the answer of `response` (a status, a body, its content type).
typedef void KalvadoHttpReply(void* response, int status, const char* body, size_t body_size,
                              const char* content_type);
// The program's answer to `request`, given through `reply`; called on the
// server's threads, never throws.
typedef void KalvadoHttpHandler(void* context, const KalvadoHttpRequest* request, void* response,
                                KalvadoHttpReply* reply);

inline constexpr int kKalvadoHttpVersion = 1;

struct KalvadoHttpServerApi {
  int version;  // kKalvadoHttpVersion
  // A server that will pass every request to `handler` with `context`.
  void* (*create)(const KalvadoHttpSettings* settings, KalvadoHttpHandler* handler, void* context);
  // Binds `host`:`port` (0: a free port); the port bound, or -1 with errno set.
  int (*bind)(void* server, const char* host, int port);
  // Serves until stopped (on a thread of the caller's).
  void (*listen)(void* server);
  int (*is_running)(void* server);
  void (*stop)(void* server);
  void (*destroy)(void* server);
};

// The one entry point of the module.
const KalvadoHttpServerApi* KalvadoHttpServer(void);
}

inline constexpr const char* kHttpModuleFile = "kalvado-http.so";
inline constexpr const char* kHttpModuleEntry = "KalvadoHttpServer";
