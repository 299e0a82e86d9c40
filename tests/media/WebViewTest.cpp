/*
 * Drives the web view with real pages: loading, script answers, limits on file access, HTTP
 * status, message addresses and pages that fail or die. Loads, errors and messages arrive later
 * through events, so the fixture's listeners collect them in lists, and its helpers wait until a
 * list grows or an answer comes. The error list is not emptied by a new load, so a test that goes
 * on after an error clears it first. The last test asks the access rule directly, without a page.
 */
#include "media/MediaFiles.h"
#include "platform/web/ReadAccessGuard.h"
#include "platform/web/WebView.h"
#include "support/TestSupport.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

namespace folivo {
namespace {

using test::WaitFor;
using test::WriteAll;

// A book-like folder: the page's folder with a file beside it, and a secret one level up.
class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(412, 915);
        window.show();
        // The window's content item owns this holder through the parent given here, so the fixture
        // keeps only a plain pointer.
        holder = new QQuickItem(window.contentItem());
        holder->setSize({412, 915});
        view = std::make_unique<WebView>(holder, &engine);
        ASSERT_TRUE(view->IsValid());
        view->PageFinished.AddListener([this](int status, const QString&) { finished.push_back(status); });
        view->PageError.AddListener([this](int, const QString& text) { errors << text; });
        view->MessageReceived.AddListener([this](const QString& m) { messages << m; });

        pageDir = root.filePath(QStringLiteral("book/task"));
        ASSERT_TRUE(WriteAll(root.filePath(QStringLiteral("secret.txt")), "secret"));
        ASSERT_TRUE(WriteAll(QDir(pageDir).filePath(QStringLiteral("data.txt")), "inside"));
        ASSERT_TRUE(WriteAll(QDir(pageDir).filePath(QStringLiteral("index.html")),
                             "<html><body><script>var ready = 40 + 2;</script></body></html>"));
        // The link lies inside the page's folder but leads to the file outside it, which separates
        // a check of the written path from one of the real target.
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("secret.txt")),
                                QDir(pageDir).filePath(QStringLiteral("link.txt"))));
    }

    // Runs a script and waits for its answer.
    std::pair<QString, QString> Run(const QString& script)
    {
        // The pair holds the status and then the data. If no answer comes in time, the failure is
        // recorded and two empty strings are returned.
        std::optional<std::pair<QString, QString>> answer;
        view->RunScript(script, [&](const QString& code, const QString& data) { answer.emplace(code, data); });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }, 15000)) << script.toStdString();
        return answer.value_or(std::pair<QString, QString>{});
    }

    // What a synchronous request of the page gets: the text, or "blocked".
    QString Fetch(const QString& url)
    {
        // A request for a local file may report status 0 even when it succeeds, so status 0 counts
        // as blocked only together with an empty text. A browser that throws instead ends in the
        // same word, so the tests need not tell the two apart.
        return Run(QStringLiteral("(function(){try{var x=new XMLHttpRequest();x.open('GET','%1',false);x.send();"
                                  "return x.status===0&&x.responseText===''?'blocked':x.responseText}catch(e){"
                                  "return 'blocked'}})()")
                       .arg(url))
            .second;
    }

    void LoadAndWait(const QUrl& url, const QString& folder = {})
    {
        // The list keeps the results of earlier loads, so the count is taken before Load and the
        // wait is for one more. An error also ends the wait, which is why errors left over from
        // before would end it at once.
        const size_t before = finished.size();
        view->Load(url, folder);
        ASSERT_TRUE(WaitFor([&] { return finished.size() > before || !errors.isEmpty(); }, 20000));
    }

    // Destruction runs upwards through these members: the view goes before the window that holds
    // its parent item, then the engine, and the folder with the pages last.
    QTemporaryDir root;
    QString pageDir;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* holder = nullptr;
    std::unique_ptr<WebView> view;
    std::vector<int> finished;
    QStringList errors;
    QStringList messages;
};

TEST_F(WebViewTest, LocalPageLoadsAndAnswersScripts)
{
    LoadAndWait(QUrl::fromLocalFile(QDir(pageDir).filePath(QStringLiteral("index.html"))));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // A page from a file has no HTTP status, so a successful load reports 0.
    EXPECT_EQ(finished.back(), 0);
    // Answers come back as text with the status "0" for success: the page computed 40 + 2, and the
    // string "42" arrives. Further down, undefined gives an empty string, also with success, and
    // an object arrives as JSON.
    EXPECT_EQ(Run(QStringLiteral("ready")), std::make_pair(QStringLiteral("0"), QStringLiteral("42")));
    EXPECT_EQ(Run(QStringLiteral("app = {v: 'it\\'s'}; app.v;")).second, QStringLiteral("it's"));
    EXPECT_EQ(Run(QStringLiteral("undefined")), std::make_pair(QStringLiteral("0"), QString()));
    // The round brackets make the braces an object; without them a script would read them as a
    // block.
    EXPECT_EQ(Run(QStringLiteral("({a: [1, 2]})")).second, QStringLiteral("{\"a\":[1,2]}"));
    // A thrown error is still an answer: the status is "1" and the data carries the message, so a
    // caller does not wait in vain.
    const auto thrown = Run(QStringLiteral("throw new Error('no engine')"));
    EXPECT_EQ(thrown.first, QStringLiteral("1"));
    EXPECT_TRUE(thrown.second.contains(QStringLiteral("no engine")));
}

TEST_F(WebViewTest, LocalPageReadsOnlyItsFolder)
{
    const QString base = QUrl::fromLocalFile(pageDir).toString();
    LoadAndWait(QUrl::fromLocalFile(QDir(pageDir).filePath(QStringLiteral("index.html"))));
    // With no folder given, the page's own folder is the limit. It is compared in canonical form,
    // because the temporary path may itself contain links.
    EXPECT_EQ(view->ReadAccessFolder(), QFileInfo(pageDir).canonicalFilePath());
    EXPECT_EQ(Fetch(base + QStringLiteral("/data.txt")), QStringLiteral("inside"));
    // Two steps up from book/task lead to the root folder, where the secret file really exists, so
    // "blocked" does not mean "not found".
    EXPECT_EQ(Fetch(base + QStringLiteral("/../../secret.txt")), QStringLiteral("blocked"));
    EXPECT_EQ(Fetch(base + QStringLiteral("/link.txt")), QStringLiteral("blocked"));
    EXPECT_EQ(Fetch(QStringLiteral("file:///etc/passwd")), QStringLiteral("blocked"));
    // The three refused requests above are counted; the comparison leaves room for further ones
    // that the page makes by itself.
    EXPECT_GE(view->BlockedRequests(), 3);

    // A wider folder, given by the opener, lets the page read the book around it.
    LoadAndWait(QUrl::fromLocalFile(QDir(pageDir).filePath(QStringLiteral("index.html"))), root.path());
    EXPECT_EQ(Fetch(base + QStringLiteral("/../../secret.txt")), QStringLiteral("secret"));
}

TEST_F(WebViewTest, WebPageReadsNoLocalFileAndHttpErrorsCarryTheirStatus)
{
    httplib::Server server;
    server.Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>web</body></html>", "text/html");
    });
    server.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html><body>gone</body></html>", "text/html");
    });
    // The port is bound before the thread starts, so it is known here and two test runs do not
    // compete for a fixed one. Listening blocks, which is why it needs a thread of its own.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    LoadAndWait(QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(port)));
    EXPECT_EQ(finished.back(), 200);
    // A web page gets no read-access folder, and the fetch of a file that does exist is refused.
    EXPECT_TRUE(view->ReadAccessFolder().isEmpty());
    EXPECT_EQ(Fetch(QUrl::fromLocalFile(root.filePath(QStringLiteral("secret.txt"))).toString()),
              QStringLiteral("blocked"));

    LoadAndWait(QUrl(QStringLiteral("http://127.0.0.1:%1/gone").arg(port)));
    // An error answer from a server still finishes as a page, with its status, and is told apart
    // from success by that number.
    EXPECT_EQ(finished.back(), 404);

    // Stopping the server makes the listening call return, so the join can end. Without the join,
    // destroying the running thread would end the whole program.
    server.stop();
    serving.join();
}

TEST_F(WebViewTest, MessagesNeverLoad)
{
    const QUrl page = QUrl::fromLocalFile(QDir(pageDir).filePath(QStringLiteral("index.html")));
    LoadAndWait(page);
    // Remembered so that the check further down can show that none of the three messages caused a
    // load.
    const size_t loads = finished.size();
    Run(QStringLiteral("location.href = 'folivo://close'"));
    ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("close")});
    // The slash at the end is not part of the message: "save-and-close" arrives without it.
    Run(QStringLiteral("location.href = 'folivo://save-and-close/'"));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 2; }));
    EXPECT_EQ(messages.back(), QStringLiteral("save-and-close"));

    // The scheme is a setting: another scheme's address is an ordinary navigation, the new one a message.
    view->SetMessageScheme(QStringLiteral("task"));
    Run(QStringLiteral("location.href = 'task://rotate'"));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 3; }));
    EXPECT_EQ(messages.back(), QStringLiteral("rotate"));
    // The address, the number of loads and the script variable are all unchanged, so the page was
    // neither left nor reloaded.
    EXPECT_EQ(view->CurrentUrl(), page);
    EXPECT_EQ(finished.size(), loads);
    EXPECT_EQ(Run(QStringLiteral("ready")).second, QStringLiteral("42"));  // still the same page

    bool closeAsked = false;
    view->CloseRequested.AddListener([&] { closeAsked = true; });
    Run(QStringLiteral("window.close(); 1"));
    EXPECT_TRUE(WaitFor([&] { return closeAsked; }));
}

TEST_F(WebViewTest, FailuresArePageErrors)
{
    view->Load(QUrl::fromLocalFile(root.filePath(QStringLiteral("nothing-here.html"))));
    ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }, 20000));
    // Cleared because the wait below would otherwise end at once on the first failure.
    errors.clear();

    // A page outside its read-access folder does not load either.
    view->Load(QUrl::fromLocalFile(QDir(pageDir).filePath(QStringLiteral("index.html"))),
               root.filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }, 20000));
}

// A page whose process dies is a page error, reported once, and answers the scripts still out; the program lives
// on. The page is still loading, so hidden behind the loading wheel.
TEST_F(WebViewTest, APageWhoseProcessDiesIsAPageError)
{
    LoadAndWait(QUrl::fromLocalFile(QDir(pageDir).filePath(QStringLiteral("index.html"))));
    ASSERT_TRUE(errors.isEmpty());
    // The processes are listed after the load, when the page has one; with none there would be
    // nothing to kill and the test would prove nothing.
    const auto renderers = test::Renderers();
    ASSERT_FALSE(renderers.empty());
    std::optional<QString> late;
    // The endless loop cannot finish by itself, so its answer can only come from the death of the
    // process. That answer has the status "2", unlike the "1" of a thrown error.
    view->RunScript(QStringLiteral("while (true) {}"), [&](const QString& code, const QString&) { late = code; });
    for (pid_t pid : renderers) {
        ::kill(pid, SIGKILL);  // only the renderers that this test's page started
    }
    ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }, 20000));
    // One error is expected even if several processes were killed.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(late.value_or(QString()), QStringLiteral("2"));
    // The view loads again afterwards.
    errors.clear();
    LoadAndWait(QUrl::fromLocalFile(QDir(pageDir).filePath(QStringLiteral("index.html"))));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(Run(QStringLiteral("ready")).second, QStringLiteral("42"));

    // A page parked while its screen has gone (answers still out) reports the same way.
    view->Park();
    holder->setVisible(false);
    for (pid_t pid : test::Renderers()) {
        ::kill(pid, SIGKILL);
    }
    ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }, 20000));
}

TEST(ReadAccessGuard, AllowsOnlyInsideTheFolder)
{
    const QString folder = QDir::tempPath();
    // With false and no folder, a web address passes and a local one does not. With true, a file
    // passes only inside the folder, and an empty folder lets no file through instead of all of
    // them.
    EXPECT_TRUE(ReadAccessGuard::Allows(QUrl(QStringLiteral("https://example.org/a.js")), false, {}));
    EXPECT_FALSE(ReadAccessGuard::Allows(QUrl::fromLocalFile(folder), false, {}));
    EXPECT_FALSE(ReadAccessGuard::Allows(QUrl::fromLocalFile(QStringLiteral("/etc/passwd")), true, folder));
    EXPECT_FALSE(ReadAccessGuard::Allows(QUrl::fromLocalFile(QStringLiteral("/etc/passwd")), true, {}));
    // A sibling folder whose name begins like the read-access folder is outside it.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("book")));
    QDir().mkpath(dir.filePath(QStringLiteral("book2")));
    WriteAll(dir.filePath(QStringLiteral("book2/x.txt")), "x");
    WriteAll(dir.filePath(QStringLiteral("book/x.txt")), "x");
    // The folder is given in canonical form, the same form that the view reports for its
    // read-access folder.
    const QString book = QFileInfo(dir.filePath(QStringLiteral("book"))).canonicalFilePath();
    EXPECT_TRUE(ReadAccessGuard::Allows(QUrl::fromLocalFile(dir.filePath(QStringLiteral("book/x.txt"))), true, book));
    // The path of book2/x.txt starts with the same characters as the folder book, so a plain
    // comparison of beginnings would let it through; the match has to end at a folder boundary.
    EXPECT_FALSE(ReadAccessGuard::Allows(QUrl::fromLocalFile(dir.filePath(QStringLiteral("book2/x.txt"))), true, book));
}

}  // namespace
}  // namespace folivo
