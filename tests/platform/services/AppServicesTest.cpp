/*
 * Exercises AppServices and its helpers: language numbers from locale names, the link filter, the
 * external link opener, network state, quit requests and the store identity. Tests that need the
 * services build a World first and an AppServices over it, because the services act on that world,
 * for instance when quitting. Default settings give a headless instance that records links and
 * starts without a language or network; with desktop set, it reads the environment and starts real
 * processes. LogCapture objects are created before the calls whose messages they check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "platform/services/DeviceLanguage.h"
#include "platform/services/Reachability.h"

using namespace platform;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
  public:
    void set(const char* name, const char* value) {
        // Only the first change of a name saves its value, so setting the same variable several
        // times still restores what was there before the test.
        if (!mSaved.contains(name)) {
            const char* old = std::getenv(name);
            // nullopt means the variable did not exist, which is not the same as an empty value.
            // The text is copied because a later setenv may invalidate the pointer from getenv.
            mSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Also runs when an ASSERT leaves the test early, so later tests in the same process do not
    // inherit the changed locale.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : mSaved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> mSaved;
};

// A file that cannot be opened gives an empty string, so a comparison with expected text fails
// instead of throwing.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(DeviceLanguage, LocaleNamesMapToTheDevicesLanguageNumbers) {
    struct Case {
        const char* locale;
        int language;
    };
    // Letter case, the codeset after the dot and the modifier after @ do not change the result,
    // and a hyphen works like an underscore. Region or script matters for Chinese: plain zh gives
    // 6, zh_CN and zh-Hans give 40, zh_TW and zh-Hant-TW give 41. The old code iw and its
    // successor he share 17. Unknown, malformed and empty names end at 42.
    const Case cases[] = {
        {"en_US.UTF-8", 10}, {"EN_gb", 10},        {"fr_FR.UTF-8", 14}, {"de_DE@euro", 15},
        {"vi_VN", 39},       {"pt-BR", 28},        {"nb_NO.UTF-8", 26}, {"he_IL", 17},
        {"iw_IL", 17},       {"hu_HU", 18},        {"sr_RS@latin", 31}, {"ja_JP.eucJP", 22},
        {"zh", 6},           {"zh_CN.GB2312", 40}, {"zh_SG", 40},       {"zh-Hans", 40},
        {"zh_TW.UTF-8", 41}, {"zh_HK", 41},        {"zh-Hant-TW", 41},  {"lv_LV", 24},  // no name in the game
        {"C", 42},           {"POSIX", 42},        {"C.UTF-8", 42},     {"", 42},
        {"xx_YY", 42},       {"english", 42},      {"1a_BC", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
}

TEST(DeviceLanguage, TheDesktopReadsTheLocaleThatGovernsMessages) {
    // Declared before the services, so it is destroyed after them and the variables are restored
    // last.
    ScopedEnvironment environment;
    // Both variables outrank LANG, so a value inherited from the machine would hide the LANG set
    // below.
    environment.set("LC_ALL", nullptr);
    environment.set("LC_MESSAGES", nullptr);
    environment.set("LANG", "fr_FR.UTF-8");
    World world;
    AppServices desktop(world, {.desktop = true});
    EXPECT_EQ(desktop.systemLanguage(), 14);
    // The same instance answers differently after each change, so the language is looked up on
    // each call, not fixed at construction. LC_MESSAGES beats LANG, and LC_ALL then beats both.
    environment.set("LC_MESSAGES", "it_IT.UTF-8");
    EXPECT_EQ(desktop.systemLanguage(), 21);
    environment.set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(desktop.systemLanguage(), 15);

    AppServices headless(world);
    EXPECT_EQ(headless.systemLanguage(), kUnknownLanguage);  // headless runs do not depend on the machine
    headless.setSystemLanguage(39);
    EXPECT_EQ(headless.systemLanguage(), 39);
}

TEST(Links, OnlyWellFormedWebAddressesAreAccepted) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // Only http and https pass, in either letter case, and a host must follow the two slashes.
    // Spaces, control characters, quotes, backticks, pipes, angle brackets, backslashes and
    // non-ASCII bytes are refused anywhere in the address, as is one of more than 3000 characters.
    const Case cases[] = {
        {"https://ginrummy.example/privacy", true},
        {"HTTP://Example.com:8080/a/b?x=1&y=2#top", true},
        {"https://example.com/search?q=$(id);rm&x='1'", true},  // legal characters, never given to a shell
        {"https://example.com/%20encoded%22quote", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"market://details?id=org.ginrummy.game", false},
        {"httpx://example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"http:///path-without-host", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\"x\"", false},
        {"https://example.com/a|sh", false},
        {"https://example.com/<script>", false},
        {"https://example.com/\\..\\", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppServices::isAcceptableLink(c.url), c.accepted) << c.url.substr(0, 60);
}

TEST(Links, HeadlessRecordsAcceptedLinksAndRefusesTheRest) {
    World world;
    AppServices app(world);
    LogCapture log;
    EXPECT_TRUE(app.openLink("https://ginrummy.example/privacy"));
    EXPECT_FALSE(app.openLink("file:///etc/passwd"));
    EXPECT_FALSE(app.openLink("https://example.com/\ninjected"));
    // The recorder holds accepted links only; the two refusals leave no trace except their
    // warnings.
    EXPECT_EQ(app.openedLinks(), std::vector<std::string>{"https://ginrummy.example/privacy"});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "refused to open \"file:///etc/passwd\""));
    // The newline is logged as a question mark, so a refused address cannot start a line of its
    // own in the log.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "refused to open \"https://example.com/?injected\""));
}

// The desktop starts the opener without a shell: the address arrives as exactly one argument.
TEST(Links, TheDesktopOpenerGetsTheAddressAsOneArgument) {
    TempDir folder;
    // The script writes its argument count and then each argument on its own line to arguments.txt
    // in its own folder, which it finds through $0.
    std::filesystem::path opener =
        folder.write("opener.sh",
                     "#!/bin/sh\nout=\"$(dirname \"$0\")/arguments.txt\"\necho \"$#\" > \"$out\"\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n");
    // The opener is executed directly, so the file needs the execute permission.
    chmod(opener.c_str(), 0700);
    World world;
    AppServices app(world, {.desktop = true, .linkOpener = opener.string()});

    // A shell would split this at the semicolon, expand $IFS to white space and run touch and id.
    // It still passes the filter, since these characters are legal in an address.
    const std::string url = "https://example.com/?q=a;touch$IFS./pwned&r=$(id)'x'";
    ASSERT_TRUE(app.openLink(url));
    // openLink returns while the opener may still be running, so the test polls, and gives up
    // after ten seconds rather than hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (app.runningLinkOpeners() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Must hold before the file is read, or the script might still be writing it.
    ASSERT_EQ(app.runningLinkOpeners(), 0u);
    EXPECT_EQ(readAll(folder.path() / "arguments.txt"), "1\n" + url + "\n");
    // A stray touch would create its file in the working directory of the child, so both likely
    // places are checked.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // Removed so that its presence afterwards could only come from a second run of the opener.
    std::filesystem::remove(folder.path() / "arguments.txt");
    EXPECT_FALSE(app.openLink("https://example.com/ `touch pwned`"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "arguments.txt"));  // refused links start nothing
}

TEST(Links, AMissingOpenerIsReportedAndNothingRuns) {
    World world;
    AppServices app(world, {.desktop = true, .linkOpener = "/nonexistent/ginrummy-opener"});
    LogCapture log;
    // A failed start is known by the time openLink returns: the result is false, the error is
    // logged and no opener is counted as running.
    EXPECT_FALSE(app.openLink("https://ginrummy.example/privacy"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not start /nonexistent/ginrummy-opener"));
    EXPECT_EQ(app.runningLinkOpeners(), 0u);
}

TEST(Reachability, ADefaultRouteThatIsUpMeansReachable) {
    const char* header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    struct Case {
        const char* what;
        std::string ipv4;
        std::string ipv6;
        bool reachable;
    };
    const std::string noIpv6;
    // This row has an all-zero destination and prefix length, like a default route, but its flags
    // 00200200 lack the lowest bit, which marks a route as up. It must not count as a connection.
    const std::string ipv6Loopback =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
    // A row counts when its destination is all zeros and its up bit is set: flags 0003 pass, while
    // 0002 has the gateway bit but not the up bit. One such row in either table is enough, and
    // text that is no table gives false.
    const Case cases[] = {
        {"default via the wired interface",
         std::string(header) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" +
             "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         noIpv6, true},
        {"only the local subnet",
         std::string(header) + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", noIpv6,
         false},
        {"default route that is down",
         std::string(header) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", noIpv6,
         false},
        {"nothing but the header", header, ipv6Loopback, false},
        {"an IPv6 default route", header,
         ipv6Loopback + "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                        "fe800000000000000000000000000001 00000400 00000001 00000000 00450003    wlan0\n",
         true},
        {"garbage", "no table here", "nor here", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasDefaultRoute(c.ipv4, c.ipv6), c.reachable) << c.what;
}

TEST(AppServicesTest, HeadlessHasNoNetworkUntilATestGivesItOne) {
    World world;
    AppServices app(world);
    EXPECT_EQ(app.reachability(), NetworkReachability::NotReachable);
    app.setReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(app.reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(AppServicesTest, QuitIdentityAndStorePage) {
    World world;
    AppServices app(world, {.packageIdentifier = "org.ginrummy.test",
                            .storeLinkPrefix = "https://store.ginrummy.example/app/"});
    EXPECT_FALSE(world.quitRequested());
    app.quit();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(app.packageIdentifier(), "org.ginrummy.test");
    // The link is the prefix followed directly by the identifier, so the prefix has to end with
    // its own slash.
    EXPECT_EQ(app.storePageLink(), "https://store.ginrummy.example/app/org.ginrummy.test");
    EXPECT_TRUE(AppServices::isAcceptableLink(app.storePageLink()));
    EXPECT_FALSE(app.isEditor());
}

TEST(AppServicesTest, TheIdentityComesFromTheAppSettingsAndWhatTheyLackStays) {
    World world;
    AppServicesSettings settings{.packageIdentifier = "org.ginrummy.before",
                                 .storeLinkPrefix = "https://before.example/"};
    {
        LogCapture log;
        EXPECT_FALSE(settings.readAppSettings(world.resources()));
        EXPECT_TRUE(
            log.contains(LogLevel::Error,
                         "[AppServicesSettings] ReadAppSettings(): the app's settings \"Settings/App\" "
                         "are missing"));
    }
    // Only the identifier is present here, so the prefix from before the read survives and the
    // link below mixes the two sources.
    world.resources().setOverride("Settings/App", R"({"packageIdentifier": "org.ginrummy.after"})");
    EXPECT_TRUE(settings.readAppSettings(world.resources()));
    AppServices app(world, settings);
    EXPECT_EQ(app.storePageLink(), "https://before.example/org.ginrummy.after");

    // A value of the wrong type makes the read fail with a single error, and the prefix keeps its
    // earlier text.
    world.resources().setOverride("Settings/App", R"({"storeLinkPrefix": 7})");
    LogCapture log;
    EXPECT_FALSE(settings.readAppSettings(world.resources()));
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 1u);
    EXPECT_EQ(settings.storeLinkPrefix, "https://before.example/");
}

TEST(Links, TheRecorderKeepsTheRecentLinksAndCountsThemAll) {
    World world;
    AppServices app(world);
    // More than twice the kept number, so the recorder has to drop old links at least once.
    const int opened = 3 * static_cast<int>(AppServices::kKeptLinks) + 5;
    for (int i = 0; i < opened; ++i)
        ASSERT_TRUE(app.openLink("https://ginrummy.example/" + std::to_string(i)));
    EXPECT_EQ(app.openedLinkCount(), static_cast<std::uint64_t>(opened));
    const auto& kept = app.openedLinks();
    ASSERT_GE(kept.size(), AppServices::kKeptLinks);
    EXPECT_LE(kept.size(), 2 * AppServices::kKeptLinks);
    // The kept links are an unbroken run ending at the newest. If kKeptLinks were 10, 35 links
    // would be opened; with 15 of them kept, the front would be number 20 and the back number 34.
    EXPECT_EQ(kept.front(),
              "https://ginrummy.example/" + std::to_string(opened - static_cast<int>(kept.size())));
    EXPECT_EQ(kept.back(), "https://ginrummy.example/" + std::to_string(opened - 1));
}
