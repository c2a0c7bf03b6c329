#pragma once
// A static multicast event of the friends screens: handlers are called in the
// order they subscribed, and the token that subscribe returns takes one out.
#include <functional>
#include <utility>
#include <vector>

template <class... A>
class StaticEvent {
  public:
    using Handler = std::function<void(A...)>;
    int subscribe(Handler h) {
        handlers_.emplace_back(++next_, std::move(h));
        return next_;
    }
    void unsubscribe(int token) {
        std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
    }
    bool hasSubscribers() const { return !handlers_.empty(); }
    int subscriberCount() const { return static_cast<int>(handlers_.size()); }
    void clear() { handlers_.clear(); }
    void raise(A... args) {
        auto copy = handlers_;  // a handler may subscribe or unsubscribe while we run
        for (auto& [token, h] : copy)
            if (h) h(args...);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 0;
};
