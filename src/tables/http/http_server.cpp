// The table server's HTTP module: cpp-httplib behind the plain interface of
// tables/http_module.h. It carries requests and answers; every decision on
// them is the program's.
#include <sys/socket.h>

#include <httplib.h>

#include "tables/http_module.h"

namespace {

struct Server {
  httplib::Server http;
  KalvadoHttpHandler* handler;
  void* context;
};

void Reply(void* response, int status, const char* body, size_t body_size, const char* content_type) {
  auto& res = *static_cast<httplib::Response*>(response);
  res.status = status;
  res.set_content(body, body_size, content_type);
  res.set_header("Cache-Control", "no-store");
  res.set_header("X-Content-Type-Options", "nosniff");
}

void Pass(const Server& s, int error_status, const httplib::Request& req, httplib::Response& res) {
  const KalvadoHttpRequest r{error_status, req.method.c_str(), req.path.c_str(), req.body.data(), req.body.size(),
                             req.remote_addr.c_str()};
  s.handler(s.context, &r, &res, Reply);
}

void* Create(const KalvadoHttpSettings* settings, KalvadoHttpHandler* handler, void* context) {
  auto* s = new Server{{}, handler, context};
  httplib::Server& svr = s->http;
  svr.set_payload_max_length(settings->payload_max_bytes);
  // The library would share the port with any other program that asks
  // (SO_REUSEPORT): the tables' results must reach this program alone.
  svr.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  svr.set_read_timeout(settings->read_timeout_s, 0);
  svr.set_write_timeout(settings->write_timeout_s, 0);
  svr.set_keep_alive_max_count(settings->keep_alive_max_count);
  svr.set_keep_alive_timeout(settings->keep_alive_timeout_s);
  const size_t threads = settings->threads;
  svr.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };

  auto pass = [s](const httplib::Request& req, httplib::Response& res) { Pass(*s, 0, req, res); };
  svr.Get(".*", pass);
  svr.Post(".*", pass);
  svr.Put(".*", pass);
  svr.Patch(".*", pass);
  svr.Delete(".*", pass);
  svr.Options(".*", pass);
  svr.set_error_handler([s](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;  // an answer of the program's, already worded
    Pass(*s, res.status, req, res);
  });
  svr.set_exception_handler([s](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    Pass(*s, 500, req, res);
  });
  return s;
}

int Bind(void* server, const char* host, int port) {
  httplib::Server& svr = static_cast<Server*>(server)->http;
  if (port == 0) return svr.bind_to_any_port(host);
  return svr.bind_to_port(host, port) ? port : -1;
}

void Listen(void* server) { static_cast<Server*>(server)->http.listen_after_bind(); }
int IsRunning(void* server) { return static_cast<Server*>(server)->http.is_running() ? 1 : 0; }
void Stop(void* server) { static_cast<Server*>(server)->http.stop(); }
void Destroy(void* server) { delete static_cast<Server*>(server); }

const KalvadoHttpServerApi kApi{kKalvadoHttpVersion, Create, Bind, Listen, IsRunning, Stop, Destroy};

}  // namespace

extern "C" __attribute__((visibility("default"))) const KalvadoHttpServerApi* KalvadoHttpServer(void) {
  return &kApi;
}
