// The shared HTTP client and the connection step against the local game server (127.0.0.1 only).
#include "TestSupport.h"

#include "core/Errors.h"
#include "data/Preferences.h"
#include "demo/GameServer.h"
#include "download/DlConnect.h"
#include "download/KVIndyHTTP.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>

namespace {

const char* const PlayersXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<KickvaleData>\r\n  <FileName>players</FileName>\r\n"
    "  <PlayerList><Player><PlayerID>1001</PlayerID></Player></PlayerList>\r\n</KickvaleData>\r\n";

struct TReportLine {
  TDlReportKind Kind;
  std::string Text;
};

class KVIndyHTTPTest : public ::testing::Test {
protected:
  KVIndyHTTPTest() : Source(std::make_shared<TFolderWorldSource>(Home / "world")), Server(Source) {}

  void SetUp() override {
    WriteWholeFile(Home / "world" / "players.xml", PlayersXml);
    WriteWholeFile(Home / "world" / "matchlineup@matchid=77@teamid=5.xml",
                   "<KickvaleData><MatchID>77</MatchID></KickvaleData>");
    Server.AddAccount("Manager", "s3cret");
    Server.Start();
    Prefs.ConnectionSite = Server.Host();
    Prefs.ChooseBestServer = false;
    Http = std::make_unique<TKVIndyHTTP>(Prefs, Home / "Work");
    Http->SetLoopbackOnly(true);
    Http->SetMainWebHost(Server.Host());
    Http->SetReadTimeout(1000);
  }

  TDlConnectResult RunConnect(const std::string& name, const std::string& code, bool switchLoginServer = false) {
    Report.clear();
    return Connect(*Http, TDlConnectInput{name, code, switchLoginServer},
                   [this](TDlReportKind kind, const std::string& text) { Report.push_back({kind, text}); });
  }

  TTempFolder Home;
  std::shared_ptr<TFolderWorldSource> Source;
  TGameServer Server;
  TPreferences Prefs;
  std::unique_ptr<TKVIndyHTTP> Http;
  std::vector<TReportLine> Report;
};

TEST_F(KVIndyHTTPTest, LoginSucceedsOnlyWithTheAccountsCredentials) {
  Server.AddAccount("amp&ersand", "a&b#c+d=e%f g");
  struct {
    const char* Name;
    const char* Code;
    bool Expected;
  } cases[] = {
      {"Manager", "s3cret", true},
      {"manager", "s3cret", true},  // the game ignores the case of login names
      {"Manager", "S3cret", false},
      {"Manager", "", false},
      {"Nobody", "s3cret", false},
      {"Manager", "s3cret&loginname=Manager", false},  // cannot smuggle in a parameter
      {"amp&ersand", "a&b#c+d=e%f g", true},           // reserved characters arrive as typed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " / " + c.Code);
    EXPECT_EQ(Http->Login(c.Name, c.Code), c.Expected);
    // The answer arrived, so the login is remembered whatever it said.
    EXPECT_EQ(Prefs.UserName, c.Name);
    EXPECT_EQ(Prefs.GetPassword(), c.Code);
  }
  EXPECT_EQ(Server.RequestCount("login"), int(std::size(cases)));
}

TEST_F(KVIndyHTTPTest, LoginSendsTheApplicationIdentityAndUserAgent) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  const std::string target = Server.RequestLog().back();
  EXPECT_NE(target.find("file=login&actionType=login&loginname=Manager&readonlypassword=s3cret&ckppID=734"
                        "&ckppKey=5D27C0A3-9E14-4B6F-8A52-7F03D9B1E6C4"),
            std::string::npos)
      << target;
  EXPECT_EQ(target.rfind("/community/ckpp/ckppxml.axd?", 0), 0u) << target;
  EXPECT_TRUE(std::regex_match(Server.LastHeader("User-Agent"), std::regex(R"(Pitchbook \(\d+\.\d+\.\d+\.\d+\))")))
      << Server.LastHeader("User-Agent");
  EXPECT_EQ(Server.LastHeader("User-Agent"), "Pitchbook (" + ProgramFileVersion() + ")");
}

TEST_F(KVIndyHTTPTest, ConnectReportsLoginFailedForWrongCredentials) {
  const TDlConnectResult result = RunConnect("Manager", "wrong");
  EXPECT_FALSE(result.Connected);
  ASSERT_EQ(Report.size(), 2u);
  EXPECT_EQ(Report[0].Text, "Establishing connection...");
  EXPECT_EQ(Report[1].Kind, TDlReportKind::Error);
  EXPECT_EQ(Report[1].Text, "Login failed");
}

TEST_F(KVIndyHTTPTest, SecondConnectInTheSameRunReusesTheSession) {
  TDlConnectResult first = RunConnect("Manager", "s3cret");
  ASSERT_TRUE(first.Connected);
  EXPECT_EQ(Report.back().Text, "Connected to " + Server.Host());
  std::ostringstream players;
  Http->RequestToStream("%s", {"players"}, players);
  EXPECT_EQ(players.str(), PlayersXml);

  TDlConnectResult second = RunConnect("Manager", "s3cret");
  ASSERT_TRUE(second.Connected);
  EXPECT_FALSE(second.UntickSwitchLoginServer);
  EXPECT_EQ(Report.back().Text, "Connected to " + Server.Host());
  Http->RequestToStream("%s", {"players"}, players);

  EXPECT_EQ(Server.RequestCount("login"), 1);
  EXPECT_EQ(Server.RequestCount(TGameServer::SessionTestKey), 2);
  EXPECT_EQ(Server.RequestCount(TGameServer::UnauthorizedKey), 0);
  EXPECT_EQ(Server.RequestCount("players"), 2);
}

TEST_F(KVIndyHTTPTest, ConnectLogsInAgainWhenAskedOrWhenTheSessionEnded) {
  ASSERT_TRUE(RunConnect("Manager", "s3cret").Connected);
  // "Switch login server" forces a new login and is unticked afterwards.
  TDlConnectResult switched = RunConnect("Manager", "s3cret", true);
  EXPECT_TRUE(switched.Connected);
  EXPECT_TRUE(switched.UntickSwitchLoginServer);
  EXPECT_EQ(Server.RequestCount("login"), 2);
  EXPECT_EQ(Server.RequestCount(TGameServer::SessionTestKey), 1);  // not asked when switching

  Server.ExpireSessions();
  ASSERT_TRUE(RunConnect("Manager", "s3cret").Connected);
  EXPECT_EQ(Server.RequestCount("login"), 3);
}

TEST_F(KVIndyHTTPTest, ANewLoginDropsTheOldSessionCookie) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  EXPECT_TRUE(Http->IsSessionAlive());
  EXPECT_FALSE(Http->Login("Manager", "wrong"));
  EXPECT_FALSE(Http->IsSessionAlive());
}

TEST_F(KVIndyHTTPTest, SessionTestFollowsTheAnswerLength) {
  EXPECT_FALSE(Http->IsSessionAlive());  // logged out: a short page
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  EXPECT_TRUE(Http->IsSessionAlive());
  EXPECT_GE(Http->LastContentLength(), TKVIndyHTTP::LiveSessionLength);
  // Without a Content-Length the body decides.
  Server.InjectFault(TGameServer::SessionTestKey, TGameFault::Chunked);
  EXPECT_TRUE(Http->IsSessionAlive());
  EXPECT_EQ(Http->LastContentLength(), -1);
  Server.InjectFault(TGameServer::SessionTestKey, TGameFault::HttpError);
  EXPECT_FALSE(Http->IsSessionAlive());
  // No check server known: false without a request.
  Server.ClearFaults();
  Prefs.ChooseBestServer = true;
  const int before = Server.TotalRequests();
  EXPECT_FALSE(Http->IsSessionAlive());
  EXPECT_EQ(Server.TotalRequests(), before);
}

TEST_F(KVIndyHTTPTest, RecommendedServerComesFromTheServerList) {
  struct {
    std::string Recommended;
    std::string Expected;
  } cases[] = {
      {"http://" + Server.Host(), Server.Host()},
      {Server.Host(), Server.Host()},                          // no scheme: used as it is
      {"  http://" + Server.Host() + "\r\n", Server.Host()},  // blanks around the text
      {"http://" + Server.Host() + "/", Server.Host()},       // the host's root
      {"http://" + Server.Host() + "//", ""},                 // any other path: refused
      {"http://" + Server.Host() + "/x", ""},
      {"/", ""},
      {"http://evil.example/x?y=", ""},                       // not a plain host: refused
      {"http://user@" + Server.Host(), ""},
      {"", ""},
  };
  Prefs.ChooseBestServer = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Recommended);
    Server.SetRecommendedURL(c.Recommended.empty() ? " " : c.Recommended);
    Prefs.ForgetRecommendedServer();
    EXPECT_EQ(Prefs.GetServer(), c.Expected);
  }
  EXPECT_EQ(Server.RequestCount("servers"), int(std::size(cases)));
}

TEST_F(KVIndyHTTPTest, EveryLoginAsksTheServerListAgainWhenChoosingTheBestServer) {
  Prefs.ChooseBestServer = true;
  Server.SetRecommendedURL(Server.Host());
  ASSERT_TRUE(RunConnect("Manager", "s3cret").Connected);
  EXPECT_EQ(Report.back().Text, "Connected to " + Server.Host());
  ASSERT_TRUE(RunConnect("Manager", "s3cret").Connected);  // session reused: list kept
  EXPECT_EQ(Server.RequestCount("servers"), 1);
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  EXPECT_EQ(Server.RequestCount("servers"), 2);
}

TEST_F(KVIndyHTTPTest, LoginOpensANewConnectionAfterTheServerList) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  std::ostringstream players;
  Http->RequestToStream("%s", {"players"}, players);
  EXPECT_EQ(Http->LastNewConnections(), 0);  // kept alive
  for (bool best : {false, true}) {
    SCOPED_TRACE(best ? "choose best server" : "fixed server");
    Prefs.ChooseBestServer = best;
    Server.SetRecommendedURL("http://" + Server.Host() + "/");
    ASSERT_TRUE(Http->Login("Manager", "s3cret"));
    EXPECT_EQ(Http->LastNewConnections(), 1);
    Http->RequestToStream("%s", {"players"}, players);
    EXPECT_EQ(Http->LastNewConnections(), 0);
  }
}

TEST_F(KVIndyHTTPTest, AProxyPortThatIsNoPortFailsNamingIt) {
  Prefs.EnableProxy = true;
  Prefs.ProxyServer = "127.0.0.1";
  for (const char* port : {"80a", "99999", "0"}) {
    SCOPED_TRACE(port);
    Prefs.ProxyPort = port;
    const std::string message = "The proxy port \"" + std::string(port) + "\" is not a number from 1 to 65535.";
    const int before = Server.TotalRequests();
    EXPECT_FALSE(RunConnect("Manager", "s3cret").Connected);
    ASSERT_EQ(Report.size(), 3u);
    EXPECT_EQ(Report[1].Text, "Connection error");
    EXPECT_EQ(Report[2].Text, message);
    std::ostringstream out;
    try {
      Http->RequestToStream("%s", {"players"}, out);
      ADD_FAILURE() << "request made";
    } catch (const EHTTPError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_EQ(Server.TotalRequests(), before);
  }
}

TEST_F(KVIndyHTTPTest, WithoutBestServerNoServerListIsAsked) {
  ASSERT_TRUE(RunConnect("Manager", "s3cret").Connected);
  std::ostringstream players;
  Http->RequestToStream("%s", {"players"}, players);
  EXPECT_EQ(Server.RequestCount("servers"), 0);
}

TEST_F(KVIndyHTTPTest, AFailingServerListMakesTheLoginFail) {
  Prefs.ChooseBestServer = true;
  Server.InjectFault("servers", TGameFault::HttpError);
  EXPECT_FALSE(Http->Login("Manager", "s3cret"));
  EXPECT_EQ(Server.RequestCount("login"), 0);
  EXPECT_EQ(Prefs.UserName, "");  // no answer arrived
  Server.ClearFaults();
  Server.InjectFault("servers", TGameFault::TruncatedXml);
  EXPECT_FALSE(Http->Login("Manager", "s3cret"));
  Server.ClearFaults();
  EXPECT_TRUE(Http->Login("Manager", "s3cret"));
}

TEST(ProxySettingsTest, FollowThePreferences) {
  struct {
    bool Enable;
    const char* Server;
    const char* Port;
    bool Auth;
    TProxySettings Expected;
  } cases[] = {
      {false, "proxy.lan", "8080", true, {}},
      {true, "proxy.lan", "8080", false, {"proxy.lan", 8080, "", "", ""}},
      {true, "proxy.lan", "80a", false, {"proxy.lan", 0, "80a", "", ""}},
      {true, "proxy.lan", "", false, {"proxy.lan", 0, "", "", ""}},
      {true, "proxy.lan", "99999", false, {"proxy.lan", 0, "99999", "", ""}},
      {true, "proxy.lan", "3128", true, {"proxy.lan", 3128, "", "user", "pass"}},
      {false, "proxy.lan", "80a", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Server) + ":" + c.Port);
    TPreferences prefs;
    prefs.EnableProxy = c.Enable;
    prefs.ProxyServer = c.Server;
    prefs.ProxyPort = c.Port;
    prefs.EnableProxyAuthentication = c.Auth;
    prefs.ProxyUserName = "user";
    prefs.ProxyPassword = "pass";
    EXPECT_EQ(ProxySettingsOf(prefs), c.Expected);
  }
}

TEST_F(KVIndyHTTPTest, RequestsGoThroughTheProxyWithBasicAuthentication) {
  // Nothing listens on the game server's address; only the proxy (the local server itself) answers.
  Prefs.ConnectionSite = "127.0.0.1:1";
  Prefs.EnableProxy = true;
  Prefs.ProxyServer = "127.0.0.1";
  Prefs.ProxyPort = std::to_string(Server.Port());
  Prefs.EnableProxyAuthentication = true;
  Prefs.ProxyUserName = "proxyuser";
  Prefs.ProxyPassword = "proxypass";
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  EXPECT_EQ(Server.ProxiedRequests(), 1);
  EXPECT_EQ(Server.LastHeader("Proxy-Authorization"), "Basic cHJveHl1c2VyOnByb3h5cGFzcw==");
  EXPECT_EQ(Http->LastProxySettings().Port, Server.Port());

  // Settings are read again before every request.
  Prefs.EnableProxy = false;
  EXPECT_FALSE(Http->IsSessionAlive());  // the direct way leads nowhere
  EXPECT_EQ(Http->LastProxySettings(), TProxySettings{});
  Prefs.EnableProxy = true;
  Prefs.ProxyPort = "80a";
  EXPECT_FALSE(Http->IsSessionAlive());
  EXPECT_EQ(Http->LastProxySettings().InvalidPort, "80a");
}

TEST_F(KVIndyHTTPTest, AStalledAnswerEndsWithTheTimeOutMessage) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  Server.InjectFault("players", TGameFault::Stall);
  Http->SetReadTimeout(500);
  const auto start = std::chrono::steady_clock::now();
  std::ostringstream out;
  try {
    Http->RequestToStream("%s", {"players"}, out);
    FAIL() << "no time-out";
  } catch (const EHTTPError& e) {
    Report.clear();
    ReportConnectionError([this](TDlReportKind kind, const std::string& text) { Report.push_back({kind, text}); }, e);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(500));
  EXPECT_LT(elapsed, std::chrono::seconds(3));
  EXPECT_TRUE(out.str().empty());
  ASSERT_EQ(Report.size(), 2u);
  EXPECT_EQ(Report[0].Kind, TDlReportKind::Error);
  EXPECT_EQ(Report[0].Text, "Connection error");
  EXPECT_EQ(Report[1].Text, "Read timed out.");
}

TEST_F(KVIndyHTTPTest, BrokenAnswersFailWithoutWritingAWorkFile) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  const auto work = Home / "Work" / "players.xml";
  WriteWholeFile(work, "earlier");
  struct {
    TGameFault Fault;
    const char* Message;  // start of the error message
  } cases[] = {
      {TGameFault::HttpError, "HTTP/1.1 500"},
      {TGameFault::TruncatedXml, "Invalid XML answer"},
      {TGameFault::CutConnection, "transfer closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    Server.InjectFault("players", c.Fault);
    try {
      Http->RequestToWorkFile("%s", {"players"}, "players.xml");
      ADD_FAILURE() << "no failure";
    } catch (const EPitchbookError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
    }
    EXPECT_EQ(ReadWholeFile(work), "earlier");
    pugi::xml_document doc;
    doc.append_child("Before");
    EXPECT_THROW(Http->RequestToXml("%s", {"players"}, doc), EPitchbookError);
    EXPECT_TRUE(doc.child("Before"));
    if (c.Fault != TGameFault::TruncatedXml) {  // a stream takes the bytes as they came
      std::ostringstream out;
      EXPECT_THROW(Http->RequestToStream("%s", {"players"}, out), EHTTPError);
      EXPECT_TRUE(out.str().empty());
    }
  }
  // No temporary file is left behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Home / "Work"), {}), 1);
}

TEST_F(KVIndyHTTPTest, HttpErrorStatusFailsWithTheStatus) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  Server.InjectFault("players", TGameFaultSpec{TGameFault::HttpError, 503});
  try {
    Http->GetText(Http->DataURL("%s", {"players"}));
    FAIL() << "no failure";
  } catch (const EHTTPError& e) {
    EXPECT_EQ(e.Status(), 503);
  }
  // An unknown file is an error too, and a login answered with an error status fails.
  EXPECT_THROW(Http->RequestToWorkFile("%s", {"nosuchfile"}, "x.xml"), EHTTPError);
  Server.InjectFault("login", TGameFault::HttpError);
  EXPECT_FALSE(Http->Login("Manager", "s3cret"));
}

TEST_F(KVIndyHTTPTest, ChunkedAnswersArriveWhole) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  std::string big = "<KickvaleData>";
  for (int i = 0; i < 2000; ++i) big += "<Player><PlayerID>" + std::to_string(i) + "</PlayerID></Player>";
  big += "</KickvaleData>";
  WriteWholeFile(Home / "world" / "players.xml", big);
  Server.InjectFault("players", TGameFault::Chunked);
  Http->RequestToWorkFile("%s", {"players"}, "players.xml");
  EXPECT_EQ(Http->LastContentLength(), -1);
  EXPECT_EQ(ReadWholeFile(Home / "Work" / "players.xml"), big);
  pugi::xml_document doc;
  Http->RequestToXml("%s", {"players"}, doc);
  EXPECT_EQ(std::distance(doc.child("KickvaleData").children("Player").begin(),
                          doc.child("KickvaleData").children("Player").end()),
            2000);
}

TEST_F(KVIndyHTTPTest, RequestsCarryTheirParametersEncoded) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  pugi::xml_document doc;
  Http->RequestToXml("matchlineup&matchID=%s&teamID=%s", {"77", "5"}, doc);
  EXPECT_STREQ(doc.child("KickvaleData").child_value("MatchID"), "77");
  EXPECT_EQ(Server.RequestLog().back(), "/community/ckpp/ckppxml.axd?file=matchlineup&matchID=77&teamID=5");
  // IDs that are not digits never reach the server, nor do file names with a folder part.
  const int before = Server.TotalRequests();
  EXPECT_THROW(Http->RequestToXml("matchlineup&matchID=%s&teamID=%s", {"77&teamID=1", "5"}, doc), EConvertError);
  EXPECT_THROW(Http->RequestToWorkFile("%s", {"players"}, "../players.xml"), EInOutError);
  EXPECT_THROW(Http->RequestToWorkFile("%s", {"players"}, ""), EInOutError);
  EXPECT_EQ(Server.TotalRequests(), before);
  EXPECT_FALSE(std::filesystem::exists(Home / "players.xml"));
}

TEST_F(KVIndyHTTPTest, LiveRequestsUseTheLivePath) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  WriteWholeFile(Home / "world" / "live@actiontype=viewall.xml", "<KickvaleData><MatchList/></KickvaleData>");
  Http->GetToWorkFile(Http->LiveURL("&actionType=viewAll", {}), "live.xml");
  EXPECT_EQ(Server.RequestLog().back(), "/Common/ckpp/ckppxml.axd?file=live&actionType=viewAll");
  EXPECT_TRUE(std::filesystem::exists(Home / "Work" / "live.xml"));
  EXPECT_EQ(Http->LiveURL("&actionType=addMatch&matchID=%s", {"123"}),
            "http://" + Server.Host() + "/Common/ckpp/ckppxml.axd?file=live&actionType=addMatch&matchID=123");
}

TEST_F(KVIndyHTTPTest, GetToFileWritesOnlyAWholeAnswer) {
  ASSERT_TRUE(Http->Login("Manager", "s3cret"));
  const auto target = Home / "copy.xml";
  Http->GetToFile(Http->DataURL("%s", {"players"}), target);
  EXPECT_EQ(ReadWholeFile(target), PlayersXml);
  Server.InjectFault("players", TGameFault::CutConnection);
  EXPECT_THROW(Http->GetToFile(Http->DataURL("%s", {"players"}), target), EHTTPError);
  EXPECT_EQ(ReadWholeFile(target), PlayersXml);
}

TEST_F(KVIndyHTTPTest, AnUnknownServerFailsTheRequest) {
  Prefs.ChooseBestServer = true;
  Server.InjectFault("servers", TGameFault::HttpError);
  EXPECT_THROW(Http->DataURL("%s", {"players"}), EHTTPError);
}

TEST(FormatQueryTest, EncodesValuesAndChecksIDs) {
  struct {
    const char* Format;
    std::vector<std::string> Args;
    const char* Expected;  // nullptr: raises
  } cases[] = {
      {"%s", {"players"}, "players"},
      {"matchlineup&matchID=%s&teamID=%s", {"12", "345"}, "matchlineup&matchID=12&teamID=345"},
      {"matchlineup&matchID=%s&teamID=%s", {"", "345"}, "matchlineup&matchID=&teamID=345"},
      {"leaguefixtures&leagueLevelUnitID=%s&season=%s", {"9", ""}, "leaguefixtures&leagueLevelUnitID=9&season="},
      {"leaguefixtures&leagueLevelUnitID=%s&season=%s", {"9", "3x"}, nullptr},
      {"teamdetails&teamID=%s", {"12 "}, nullptr},
      {"teamdetails&teamID=%s", {"-1"}, nullptr},
      {"teamdetails&teamID=%s", {"%31"}, nullptr},
      {"search&name=%s", {"a&b#c d+e/é"}, "search&name=a%26b%23c%20d%2Be%2F%C3%A9"},
      {"100%% %s", {"x"}, "100% x"},
      {"%s&teamID=%s", {"x"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    auto run = [&] {
      switch (c.Args.size()) {
        case 1: return FormatQuery(c.Format, {c.Args[0]});
        case 2: return FormatQuery(c.Format, {c.Args[0], c.Args[1]});
        default: return FormatQuery(c.Format, {});
      }
    };
    if (c.Expected)
      EXPECT_EQ(run(), c.Expected);
    else
      EXPECT_ANY_THROW(run());
  }
}

TEST(ProgramFileVersionTest, HasFourNumbers) {
  EXPECT_TRUE(std::regex_match(ProgramFileVersion(), std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << ProgramFileVersion();
  EXPECT_EQ(ProgramFileVersion().rfind(PITCHBOOK_VERSION, 0), 0u);
}

}  // namespace
