#pragma once
// Lives and their refill clock. At most five lives; one comes back every 900 s
// of wall-clock time, also while the game is closed. The count lives in the
// preference store under "GameLifes" (mirrored in StoreManager::NoOfLives), the
// start of the current refill interval under "CounterTime" as ISO 8601 UTC text.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/core.h"

class CountTimer : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static constexpr int MAX_NO_OF_LIVES = 5;
    static constexpr double TimeToGetLife = 900.0;
    static constexpr const char* kLivesKey = "GameLifes";
    static constexpr const char* kClockKey = "CounterTime";

    // A static event: handlers are added and removed by the token add() returns.
    template <class Handler>
    class Event {
      public:
        int add(Handler h) {
            handlers_.emplace_back(++next_, std::move(h));
            return next_;
        }
        void remove(int token) {
            std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
        }
        bool hasSubscribers() const { return !handlers_.empty(); }
        void clear() { handlers_.clear(); }
        template <class... A>
        void raise(A... args) {
            auto copy = handlers_;  // a handler may unsubscribe while we run
            for (auto& [token, h] : copy)
                if (h) h(args...);
        }

      private:
        std::vector<std::pair<int, Handler>> handlers_;
        int next_ = 0;
    };
    using UpdateTimerTexts = std::function<void(int totalSeconds)>;
    using UpdateLivesText = std::function<void(int i)>;
    // Whole seconds left until the next life, from the periodic check.
    static Event<UpdateTimerTexts> UpdateTimerTextsEvent;
    // The new count, from AddLives.
    static Event<UpdateLivesText> UpdateLivesTextEvent;

    // The refill clock (unix seconds) and the working span of the last step.
    int64_t CounterTime = 0;
    pf::clock::Span TimeDifference;

    // The singleton: the cached one while alive, else the first in the loaded
    // scenes, else a new one on an unnamed object kept across loads.
    static pf::Ref<CountTimer> Instance();

    // Writes the first-run count when the store has none; run once at start-up.
    static void WriteFirstRunDefaults();

    void start() override;

    // Start-up step, run by every lives display when it is created: credits the
    // intervals that passed since the clock started and starts the check.
    void SetDefaults();
    // The check, every 0.5 s while lives are missing.
    void GetTimeDifference();
    void StartTimer();
    void DecreaseLive();
    void AddLives(int addLives);

    PF_METHODS(CountTimer, pf::Component, PF_M(CountTimer, SetDefaults), PF_M(CountTimer, GetTimeDifference),
               PF_M(CountTimer, StartTimer), PF_M(CountTimer, DecreaseLive), PF_M(CountTimer, AddLives))

  private:
    static pf::Current<CountTimer> _instance;
    static int loadLives();
    static int storeLives(int count);
    void loadClock();
    void storeClock();
    void scheduleCheck();
};
