#pragma once
// The friends hub: the one object through which the friends features run. It
// builds the friends pop-up (tab 0 every friend, to invite; tab 1 friends who
// play, to ask for lives) and the requests pop-up (tab 0 friends who asked for
// a life; tab 1 friends who gave one), exchanges lives, counts the requests and
// holds the slots the friends service fills. Kept across scene loads.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/math.h"
#include "services/FriendRecords.h"
#include "services/StaticEvent.h"

class FBMainMenu : public pf::Component {
  public:
    enum class LoadingState { WAITING_FOR_INIT = 0, WAITING_FOR_INITIAL_PLAYER_DATA = 1, DONE = 2 };
    using LoadPictureCallback = std::function<void(const FriendPicture&)>;

    // The friends service behind the hub; empty hooks do nothing.
    struct Services {
        std::function<void()> refreshRequests;
        std::function<void(const std::string& path, LoadPictureCallback done)> loadPictureAPI;
        std::function<void()> queryScores;
        std::function<void(const std::vector<std::string>& to)> sendLife;
        std::function<void(const std::string& requestID)> deleteRequest;
        std::function<void()> askedForLife;
        // Ticked friends after an ask-life press: invitations on tab 0, life requests on tab 1.
        std::function<void(const std::vector<std::string>& ids, bool invite)> askFriends;
        std::function<void(const std::string& id)> findNameAndSetToParse;
        std::function<void()> loginEventHandler;
    };
    static inline Services services;

    // ---- scene fields (a bare hub made by Instance has none) ----
    std::string FriendPrefab;                            // template of a friend tile
    std::string FriendRequestPrefab;                     // template of a request tile
    std::string RequestListPopupPrefab;                  // template of the requests pop-up
    std::array<pf::Ref<pf::GameObject>, 2> ScrollAreas;  // the friends pop-up's lists
    std::string ObjectName = "Life";
    float tournamentLength = 0;

    // ---- run fields ----
    pf::Ref<pf::GameObject> RequestPopup;
    std::optional<std::vector<RequestData>> requestsDetails;
    std::string recentFBRequestsResult;
    float currentInviteY = 0, currentNormalY = 0;
    std::vector<pf::Ref<pf::GameObject>> invitationsBackup, asklifeIdsBackup;
    bool haveUserPicture = false;
    LoadingState loadingState = LoadingState::WAITING_FOR_INIT;
    pf::Vec2 scrollPosition{0, 0};
    int tournamentWidth = 512;
    std::string meQueryString =
        "/v2.0/"
        "me?fields=id,first_name,friends.limit(30).fields(first_name,id,picture.width(128).height(128)),"
        "invitable_friends.limit(30).fields(first_name,id,picture.width(128).height(128),devices)";

    // ---- statics (their defaults are written in resetStatics) ----
    static inline std::optional<std::vector<RawEntry>> friends;           // friends who play, as delivered
    static inline std::optional<std::vector<RawEntry>> invitableFriends;  // likewise
    static inline std::vector<FriendsDetails> PlayingFriends, InvitableFriends;
    static inline std::vector<std::string> AppFriendIds, InvitionIds, AskLifeIds;
    static inline std::vector<std::string> SendLifeIds, SendRequestIds, AcceptLifeIds, AcceptRequestIds;
    static inline std::vector<std::string> RemovedRequestIDS;  // handled this run; may repeat
    static inline std::map<std::string, std::string> PlayerNames;
    static inline std::map<std::string, FriendPicture> friendImages;
    static inline bool IsInstantiatedFriendsListPopup;
    static inline int ActiveFriendsList;
    static inline int ActiveRequestsList;
    static inline bool IsFBPopupOpened;
    static inline bool OpenPopupOnLoggedIn;
    static inline bool IsShareOnLoggedIn;

    static inline StaticEvent<> PopupEvent, RequestPopupEvent, ClosePopupEvent, CloseRequestPopupEvent;
    static inline StaticEvent<bool> SelectFriendEvent;
    static inline StaticEvent<bool> LoggedInEvent;

    static void resetStatics();

    // The kept hub: the cached one, else the first in the loaded scenes, else a
    // new bare hub on an unnamed object kept across loads.
    static pf::Ref<FBMainMenu> Instance();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

    int NoOfRequests();
    int RemoveIDsCount() const;

    // ---- pop-ups and lives ----
    void OpenPopup();
    void OpenPopup(bool val);
    void InstantiateFriendList(const std::vector<FriendsDetails>& list, bool isInvitable);
    void MakeListSelected();
    void SelectDeselectFriends(bool select);
    void ShowRequests();
    void SendOrAcceptLives();
    void SendLives();
    void AcceptLives();
    void acceptLife(int n);
    void DeleteRequest(const std::vector<std::string>& requestIDs);
    void updateFBMessagesText();
    void AskLifeEventHandler();

    // ---- friends-service hooks ----
    void RefreshRequests();
    void LoadPictureAPI(const std::string& path, LoadPictureCallback completion);
    void QueryScores();
    void sendLife(const std::vector<std::string>& to);
    void DeleteRequest(const std::string& requestID);
    void askedForLife();
    static void FindNameAndSetToParse(const std::string& id);
    void LoginEventHandler();

    // ---- pictures and names ----
    void AddProfilePic(const std::string& id);
    void GetFriendImage(const std::string& senderID);
    void LoadPictureURL(const std::string& url, LoadPictureCallback completion);
    pf::Routine LoadPictureEnumerator(std::string url, LoadPictureCallback completion);
    void MyPictureCallback(const FriendPicture& picture);
    static void FriendPictureCallback(const FriendPicture& picture);
    void checkIfUserDataReady();
    std::string GetPlayerName(const std::string& id);
    static int getScoreFromEntry(const RawEntry& entry);

    // ---- service entries ----
    void SetInit();
    void OnLoggedIn();
    void OnHideGame(bool isGameShown);
    void Share();
    // The text the last Share composed (it goes nowhere else).
    std::string sharedText;

    // ---- pause and tournament area ----
    void makeGamePause();
    pf::Routine makeGamePause(float f);
    bool IsInTournamentArea(pf::Vec2 p) const;
    void ScrollTournament(float delta);

    PF_METHODS(FBMainMenu, pf::Component,
               ::pf::MethodEntry<FBMainMenu>("OpenPopup",
                                             [](FBMainMenu& h, const pf::Arg& a) {
                                                 if (std::holds_alternative<std::monostate>(a))
                                                     h.OpenPopup();
                                                 else
                                                     h.OpenPopup(pf::argBool(a));
                                             }),
               ::pf::MethodEntry<FBMainMenu>("makeGamePause",
                                             [](FBMainMenu& h, const pf::Arg& a) {
                                                 if (std::holds_alternative<std::monostate>(a))
                                                     h.makeGamePause();
                                                 else
                                                     h.startRoutine(h.makeGamePause(pf::argFloat(a, 1.0f)));
                                             }),
               PF_M(FBMainMenu, ShowRequests), PF_M(FBMainMenu, SendOrAcceptLives),
               PF_M(FBMainMenu, SendLives), PF_M(FBMainMenu, AcceptLives), PF_M(FBMainMenu, acceptLife),
               PF_M(FBMainMenu, MakeListSelected), PF_M(FBMainMenu, SelectDeselectFriends),
               PF_M(FBMainMenu, updateFBMessagesText), PF_M(FBMainMenu, RefreshRequests),
               PF_M(FBMainMenu, QueryScores), PF_M(FBMainMenu, askedForLife),
               PF_M(FBMainMenu, LoginEventHandler), PF_M(FBMainMenu, SetInit), PF_M(FBMainMenu, OnLoggedIn),
               PF_M(FBMainMenu, OnHideGame), PF_M(FBMainMenu, Share), PF_M(FBMainMenu, checkIfUserDataReady),
               PF_M(FBMainMenu, AddProfilePic), PF_M(FBMainMenu, GetFriendImage))

  private:
    static inline pf::Current<FBMainMenu> _instance;
    void setDefaults();
    bool canBuildFriendTiles() const;
    bool canBuildRequests() const;
    void buildFriendTiles();
    void requestPicture(const std::string& id);
    int askLifeToken_ = 0;
    bool askLifeSubscribed_ = false;
};
