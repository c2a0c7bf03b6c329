/*
 * Runs HTTP GETs without blocking: get() starts a transfer and returns a handle, and each call to
 * poll() moves the open transfers on and closes the finished ones. Handle and Net share a State,
 * which Net lists under active for libcurl or under fakes for a canned answer while it is pending.
 * done() and a co_await call poll() themselves, so a waiter makes progress without outside help.
 * There is no locking, so calls must come from one thread.
 */
#include "platform/net.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core.h"
#include "platform/image_library.h"
#include "platform/log.h"
#include "platform/shared_library.h"

namespace pf::net {

// libcurl keeps raw pointers to this struct and its errbuf, so it must stay at one address and
// outlive the easy handle. The shared_ptr in Net::active sees to that, even when the caller has
// dropped the Request.
struct Request::State {
    std::string url;
    Options options;
    Response response;
    bool done = false;
    CURL* easy = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
    // Tells our own abort in onData from other write errors, which libcurl reports with the same
    // code.
    bool overCap = false;
    // Fake answers.
    bool fake = false;
    long dueFrame = 0;
};

namespace {

// libcurl is opened by the first request, so the game starts without it and the
// libraries it brings (TLS, name lookup, ...) loaded.
struct Curl {
    SharedLibrary lib{"libcurl.so.4"};
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_global_cleanup) global_cleanup = nullptr;
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    bool ok = false;

    Curl() {
        lib.get(easy_cleanup, "curl_easy_cleanup");
        lib.get(easy_getinfo, "curl_easy_getinfo");
        lib.get(easy_init, "curl_easy_init");
        lib.get(easy_setopt, "curl_easy_setopt");
        lib.get(easy_strerror, "curl_easy_strerror");
        lib.get(global_cleanup, "curl_global_cleanup");
        lib.get(global_init, "curl_global_init");
        lib.get(multi_add_handle, "curl_multi_add_handle");
        lib.get(multi_cleanup, "curl_multi_cleanup");
        lib.get(multi_info_read, "curl_multi_info_read");
        lib.get(multi_init, "curl_multi_init");
        lib.get(multi_perform, "curl_multi_perform");
        lib.get(multi_remove_handle, "curl_multi_remove_handle");
        ok = lib.ok();
    }
};
const Curl& curl() {
    // Built on the first call and kept, so a library that failed to open is not tried again.
    static const Curl c;
    return c;
}

struct Net {
    CURLM* multi = nullptr;
    bool globalInit = false;
    std::map<CURL*, std::shared_ptr<Request::State>> active;
    std::vector<std::shared_ptr<Request::State>> fakes;
    Responder responder;
    bool fakeInstalled = false;
    ~Net() {
        for (auto& [e, s] : active) {
            curl().multi_remove_handle(multi, e);
            curl().easy_cleanup(e);
        }
        if (multi) curl().multi_cleanup(multi);
        if (globalInit) curl().global_cleanup();
    }
};
Net& net() {
    static Net n;
    return n;
}

// Counts the bytes that really arrive, so the cap holds even when the server announced no length.
// With maxBytes 1000 and 900 stored, a chunk of 100 is taken and one of 101 ends the transfer.
size_t onData(char* data, size_t size, size_t n, void* user) {
    auto* s = static_cast<Request::State*>(user);
    size_t bytes = size * n;
    if (s->response.body.size() + bytes > s->options.maxBytes) {
        s->overCap = true;
        return 0;  // aborts the transfer
    }
    s->response.body.append(data, bytes);
    return bytes;
}

// Callers set response.ok first: without it a partial body or an error page is dropped here.
void finish(Request::State& s) {
    s.done = true;
    if (!s.response.ok) s.response.body.clear();
}

// Needs the easy handle still open, as the status is read from it. The cap is tested before the
// code because an abort by onData arrives as a plain write error. A 404 comes with CURLE_OK, so it
// is the status test that turns it into a failure.
void finishCurl(Request::State& s, CURLcode code) {
    long status = 0;
    curl().easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
    s.response.status = status;
    if (s.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        s.response.error = "response larger than " + std::to_string(s.options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        s.response.error = s.errbuf[0] ? s.errbuf : curl().easy_strerror(code);
    } else if (status != 200) {
        s.response.error = "HTTP status " + std::to_string(status);
    } else {
        s.response.ok = true;
    }
    finish(s);
}

void fail(Request::State& s, std::string why) {
    s.response.error = std::move(why);
    finish(s);
}

}  // namespace

bool Request::done() const {
    if (!s_) return true;
    if (!s_->done) poll();
    return s_->done;
}

const Response& Request::response() const {
    static const Response none{false, 0, {}, "no request"};
    return s_ ? s_->response : none;
}

const std::string& Request::url() const {
    static const std::string empty;
    return s_ ? s_->url : empty;
}

void Request::cancel() {
    if (!s_ || s_->done) return;
    Net& n = net();
    if (s_->easy) {
        // A handle has to leave the multi before it is cleaned up. s_ still holds the State after
        // the erase.
        curl().multi_remove_handle(n.multi, s_->easy);
        n.active.erase(s_->easy);
        curl().easy_cleanup(s_->easy);
        s_->easy = nullptr;
    }
    std::erase(n.fakes, s_);
    fail(*s_, "cancelled");
}

bool Request::Awaiter::await_ready() const { return !s || s->done; }
void Request::Awaiter::await_suspend(Routine::Handle h) {
    auto state = s;
    until.pred = [state] {
        if (!state->done) poll();
        return state->done;
    };
    until.await_suspend(h);
}
Response Request::Awaiter::await_resume() const {
    return s ? s->response : Response{false, 0, {}, "no request"};
}
Request::Awaiter Request::operator co_await() const { return Awaiter{s_, {}}; }

Request get(std::string url, const Options& o) {
    Net& n = net();
    Request r;
    r.s_ = std::make_shared<Request::State>();
    auto& s = *r.s_;
    s.url = std::move(url);
    s.options = o;
    if (n.fakeInstalled) {
        s.fake = true;
        std::optional<CannedReply> reply = n.responder ? n.responder(s.url) : std::nullopt;
        if (!reply) reply = CannedReply{0, {}, "no canned response", 1};
        // Asked on frame 100 with a latency of 3, the answer is due on frame 103. A negative
        // latency counts as 0, yet the request still waits for a poll() to be done.
        s.dueFrame = frameCount() + std::max(0, reply->latencyFrames);
        s.response.status = reply->error.empty() ? reply->status : 0;
        if (!reply->error.empty())
            s.response.error = reply->error;
        else if (reply->body.size() > o.maxBytes)
            s.response.error = "response larger than " + std::to_string(o.maxBytes) + " bytes";
        else if (reply->status != 200)
            s.response.error = "HTTP status " + std::to_string(reply->status);
        else
            s.response.ok = true;
        s.response.body = std::move(reply->body);
        n.fakes.push_back(r.s_);
        return r;
    }
    bool https = s.url.rfind("https://", 0) == 0;
    if (!https && s.url.rfind("http://", 0) != 0) {
        fail(s, "only http and https addresses are fetched");
        return r;
    }
    if (!curl().ok) {
        fail(s, "the HTTP library (libcurl.so.4) could not be opened");
        return r;
    }
    if (!n.globalInit) {
        curl().global_init(CURL_GLOBAL_DEFAULT);
        n.globalInit = true;
    }
    if (!n.multi) n.multi = curl().multi_init();
    s.easy = curl().easy_init();
    if (!n.multi || !s.easy) {
        if (s.easy) curl().easy_cleanup(s.easy);
        s.easy = nullptr;
        fail(s, "the HTTP library did not start");
        return r;
    }
    CURL* e = s.easy;
    curl().easy_setopt(e, CURLOPT_URL, s.url.c_str());
    curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Never follow a secure address to a plain one.
    curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
    curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl().easy_setopt(e, CURLOPT_USERAGENT, "Tilebloom/0.1");
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, &s);
    curl().easy_setopt(e, CURLOPT_ERRORBUFFER, s.errbuf);
    curl().easy_setopt(e, CURLOPT_PRIVATE, &s);
    if (curl().multi_add_handle(n.multi, e) != CURLM_OK) {
        curl().easy_cleanup(e);
        s.easy = nullptr;
        fail(s, "the HTTP library refused the request");
        return r;
    }
    // From here the map keeps the State alive. A transfer that ends during the first multi_perform
    // is still reported by a later poll(), since messages are read only there.
    n.active[e] = r.s_;
    int running = 0;
    curl().multi_perform(n.multi, &running);  // starts the connection now
    return r;
}

void poll() {
    Net& n = net();
    if (!n.fakes.empty()) {
        long now = frameCount();
        std::erase_if(n.fakes, [&](const std::shared_ptr<Request::State>& s) {
            if (now < s->dueFrame) return false;
            finish(*s);
            return true;
        });
    }
    if (!n.multi || n.active.empty()) return;
    int running = 0;
    curl().multi_perform(n.multi, &running);
    int left = 0;
    while (CURLMsg* m = curl().multi_info_read(n.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURL* e = m->easy_handle;
        auto it = n.active.find(e);
        // Copied now, because the message is invalid once its handle is removed from the multi.
        CURLcode code = m->data.result;
        curl().multi_remove_handle(n.multi, e);
        if (it != n.active.end()) {
            // Takes a reference before the erase, which may drop the last other one.
            auto s = it->second;
            n.active.erase(it);
            finishCurl(*s, code);
            s->easy = nullptr;
        }
        curl().easy_cleanup(e);
    }
}

// Does not poll, so a transfer that has ended counts until the next poll() picks it up.
int pendingCount() { return static_cast<int>(net().active.size() + net().fakes.size()); }

// Goes from the easy handles to the multi to the global state, the order libcurl asks for. multi
// and globalInit are reset, so a later get() can start afresh and ~Net finds nothing to release.
void shutdown() {
    Net& n = net();
    for (auto& [e, s] : n.active) {
        curl().multi_remove_handle(n.multi, e);
        curl().easy_cleanup(e);
        s->easy = nullptr;
        fail(*s, "cancelled");
    }
    n.active.clear();
    for (auto& s : n.fakes) fail(*s, "cancelled");
    n.fakes.clear();
    if (n.multi) curl().multi_cleanup(n.multi);
    n.multi = nullptr;
    if (n.globalInit) curl().global_cleanup();
    n.globalInit = false;
}

// Affects later get() calls only; transfers already under way stay with libcurl.
void setResponder(Responder fn) {
    net().responder = std::move(fn);
    net().fakeInstalled = true;
}
// Fakes already queued hold their answers and still finish through poll().
void clearResponder() {
    net().responder = nullptr;
    net().fakeInstalled = false;
}

// The cap of 2 MiB is below the default download cap of 4 MiB: a 3 MiB picture can arrive with ok
// set and still be refused here.
std::optional<Image> decodeImage(const std::string& bytes, std::string* error) {
    image_library::PictureLimits limits;
    limits.maxBytes = kMaxPictureBytes;
    return image_library::decodeLimited(bytes, limits, error);
}

}  // namespace pf::net
