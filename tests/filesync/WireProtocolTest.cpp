/*
 * Fixes the exact form of requests and answers between FileSyncClient and its service. The
 * WireProtocol tests call the static functions on literal text: building and signing requests,
 * parsing envelopes, checking small downloaded files and reading error codes. The ClientTest cases
 * send real requests to the ContentService of the fixture, where SetFaults makes the service
 * misbehave until ClearFaults. ErrorOf turns the exception of a task into its message, so the
 * wording of the errors is under test as well.
 */
#include "SyncFixture.h"

#include "filesync/client/FileSyncClient.h"
#include "filesync/web/SyncErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;

TEST(WireProtocol, RequestBodiesAreTheIndentedTextThatIsSigned)
{
    // The body is compared byte for byte because it is signed as text: another indent or another
    // order of keys would give another signature. A request for metadata has null for its ids and
    // asks deep.
    EXPECT_EQ(Request::CreateGetMetaDataRequest("/meta", PlatformType::Android, 0, "").GetBytes(),
              "{\n  \"method\": \"getMetaData\",\n  \"path\": \"/meta\",\n  \"ids\": null,\n  \"filter\": {\n"
              "    \"platform\": \"android\",\n    \"customParameter\": \"\",\n    \"version\": 0,\n"
              "    \"deep\": true\n  }\n}");
    // A request for links always names the path "/" and lists its ids instead. PlatformType::None
    // is sent as an empty string, and the quote in the custom parameter has to arrive escaped.
    const QByteArray links = Request::CreateGetFileLinksRequest({7, 12}, PlatformType::None, 3, "x\"y").GetBytes();
    EXPECT_TRUE(links.contains("\"path\": \"/\",\n  \"ids\": [\n    7,\n    12\n  ],\n")) << links.toStdString();
    EXPECT_TRUE(
        links.contains("\"platform\": \"\",\n    \"customParameter\": \"x\\\"y\",\n    \"version\": 3,\n"
                       "    \"deep\": false"));
    // No ids are sent as an empty list, which is not the same text as the null of a metadata
    // request.
    EXPECT_TRUE(Request::CreateGetFileLinksRequest({}, PlatformType::iOS, 0, "").GetBytes().contains("\"ids\": [],"));
    // RFC 4231, test case 2.
    EXPECT_EQ(FileSyncClient::Sign("what do ya want for nothing?", "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(WireProtocol, EnvelopesAreReadStrictlyAndRecordsLeniently)
{
    // The status is accepted in lower case, and the unknown key inside the record is skipped. The
    // size of 3000000000 is above 2147483647, so it would not survive a 32-bit integer.
    const auto ok = ParseMetaDataResponse(R"({"status":"success","details":"","content":{"id":5,"directory":true,
        "path":"/a","unknown":1,"children":[{"id":6,"path":"/a/b.txt","size":3000000000}]}})");
    EXPECT_EQ(ok.status, ResponseStatus::Success);
    ASSERT_TRUE(ok.content && ok.content->children);
    EXPECT_EQ(ok.content->children->at(0).size, 3000000000LL);
    // The status may also come as a number.
    EXPECT_EQ(ParseSizeResponse(R"({"status":1,"details":"","content":42})").content, 42);
    EXPECT_TRUE(ParseFileLinksResponse(R"({"status":"Success","details":"","content":null})").content.empty());
    // The details may be missing, and a null in the list is dropped, so one of the two elements is
    // left.
    EXPECT_EQ(ParseFileLinksResponse(R"({"status":"Success","content":[null,{"id":3,"link":"f/3"}]})").content.size(),
              1U);
    // An extra key is refused in the envelope although a record may have one. The others fail for
    // an unknown status, content of the wrong type, a root that is no object, text that breaks off
    // and text after the end.
    for (const char* bad : {R"({"status":"Success","details":"","content":null,"extra":1})", R"({"status":"Maybe"})",
                            R"({"status":"Success","content":"text"})", "[1]", "{\"status\": ", "{} trailing"}) {
        EXPECT_THROW(ParseMetaDataResponse(bad), JsonReadException) << bad;
    }
    // A parser that calls itself for each bracket without a limit could exhaust the stack on
    // 100000 levels. The nesting has to end in an ordinary JsonReadException.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(ParseMetaDataResponse(QByteArray::fromStdString(deep)), JsonReadException);
    EXPECT_THROW(ThrowIfStatusError(ResponseStatus::Unset, ""), FileSyncClientException);
}

TEST(WireProtocol, WholeNumbersReadOnlyWhereTheRecordCanHoldThem)
{
    // 42.0 and 9.0e15 are written like fractions but are whole, so they are read. INT64_MAX has to
    // be read as an integer: a double cannot hold it and would round it up to 9223372036854775808.
    const std::vector<std::pair<const char*, qint64>> held = {
        {"42", 42}, {"-7", -7}, {"42.0", 42}, {"9.0e15", 9000000000000000}, {"9223372036854775807", INT64_MAX}};
    for (const auto& [number, value] : held) {
        const QByteArray text = QByteArray(R"({"status":1,"content":)") + number + "}";
        EXPECT_EQ(ParseSizeResponse(text).content, value) << number;
    }
    // Found by fuzzing: a double past qint64's range was converted before it was checked.
    for (const char* number : {"4e22", "-1e300", "9223372036854775808.0", "18446744073709551615", "1.5"}) {
        // 9223372036854775808.0 is just one above INT64_MAX, and 18446744073709551615 fits only an
        // unsigned 64-bit integer. 1.5 is in range but not whole.
        const QByteArray size = QByteArray(R"({"status":1,"content":)") + number + "}";
        EXPECT_THROW(ParseSizeResponse(size), JsonReadException) << number;
        // The same number is tried as a field inside a record, since leniency about unknown keys
        // must not extend to values that do not fit.
        const QByteArray meta = QByteArray(R"({"status":1,"content":{"id":1,"size":)") + number + "}}";
        EXPECT_THROW(ParseMetaDataResponse(meta), JsonReadException) << number;
    }
}

TEST(WireProtocol, ASmallBodyFailsOnlyWhenItIsANonSuccessEnvelope)
{
    // A file's bytes and the message ValidateFile must end with. An empty message means that the
    // file is accepted and stays on disk.
    struct Case {
        QByteArray body;
        QString error;
    };
    const QByteArray envelope = R"({"status":"Error","details":"x","content":null})";
    // The envelope is found even behind a line of warning text. JSON without a status is taken for
    // content, and so is a success envelope. The last case pads the error envelope with blanks to
    // exactly 301 bytes, one more than is inspected.
    const std::vector<Case> cases = {
        {envelope, "Unexpected response status: Error: x"},
        {"PHP Warning: something\n" + envelope + "\n", "Unexpected response status: Error: x"},
        {R"({"status":"Unset","details":"","content":null})", "Unexpected response status: Unset: "},
        {R"({"status":"success","details":"","content":null})", ""},
        {"{}", ""},  // a config file that holds an empty object is content
        {R"({"a":1})", ""},
        {"[1,2,3]", ""},
        {"plain text", ""},
        {envelope + QByteArray(301 - envelope.size(), ' '), ""},  // over 300 bytes is never inspected
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // The cases share one path, and WriteFile creates the file again after a case that removed
        // it.
        const QString path = dir.filePath("f");
        WriteFile(path, c.body);
        QString error;
        try {
            FileSyncClient::ValidateFile(path);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(error, c.error) << c.body.toStdString();
        // An error envelope never stays as a file.
        EXPECT_EQ(QFileInfo::exists(path), c.error.isEmpty());
    }
}

TEST(WireProtocol, ErrorCodesComeFromThreeLeadingDigits)
{
    // The code is read from the start of the message: "404 Not Found" gives 404. With fewer than
    // three digits there, as in "40 x", or none at all, it is 0.
    EXPECT_EQ(WwwAsyncException("404 Not Found").ErrorCode(), 404);
    EXPECT_EQ(WwwAsyncException("500 Internal Server Error").ErrorCode(), 500);
    EXPECT_EQ(WwwAsyncException("Cannot connect to destination host").ErrorCode(), 0);
    EXPECT_EQ(WwwAsyncException("40 x").ErrorCode(), 0);
}

class ClientTest : public SyncFixture {};

TEST_F(ClientTest, AFailedDownloadLeavesTheWorkingCopy)
{
    FileSyncClient client(QUrl(QString::fromStdString(_service->Endpoint())), KEY, PlatformType::Android);
    QTemporaryDir targetDir;
    const QString target = targetDir.filePath("kept.txt");
    WriteFile(target, "working copy");
    // With 1000 bytes the file is too long to be inspected as an envelope, and the size is
    // expected again from GetSize below.
    WriteFile(Remote("a.txt"), QByteArray(1000, 'a'));
    struct Case {
        tools::Fault fault;
        QString error;
    };
    const std::vector<Case> cases = {
        {{tools::Fault::Kind::Status500, {}}, "500 Internal Server Error"},
        {{tools::Fault::Kind::ErrorEnvelope, {}}, "Unexpected response status: Error: Injected failure"},
        {{tools::Fault::Kind::Cut, {}}, "The network connection was lost"},
        {{tools::Fault::Kind::Stall, {}}, "Timeout"},
    };
    for (const Case& c : cases) {
        // The fault is copied into the handler, which then gives it for each request until it is
        // replaced or cleared.
        _service->SetFaults([f = c.fault](const tools::SeenRequest&) { return f; });
        // The 0.5 is the timeout that ends the stalled case, long before Await would give up after
        // its 20 seconds.
        EXPECT_EQ(ErrorOf(client.DownloadFileAsync("/a.txt", target, {}, 0.5)), c.error);
        // Lets go of a request that the Stall fault still holds, before the next case starts.
        _service->ReleaseStalls();
        EXPECT_EQ(ReadFile(target), "working copy");
        // The target must be the only file in its folder: a failed download leaves no temporary
        // file beside it.
        EXPECT_EQ(FilesBelow(targetDir.path()), QStringList({"kept.txt"}));
    }
    _service->ClearFaults();
    // A handler cancelled before the start still sends, then ends cancelled; headers on a GET are refused.
    auto cancelled = std::make_shared<CancellationHandler>();
    cancelled->Cancel();
    EXPECT_EQ(ErrorOf(client.DownloadFileAsync("/a.txt", target, cancelled)), "The operation was canceled.");
    EXPECT_EQ(ReadFile(target), "working copy");
    WwwAsync www;
    EXPECT_THROW(Await(www.GetStringAsync(QUrl("http://127.0.0.1:1/"), std::nullopt, WwwAsync::Headers{{"a", "b"}})),
                 std::logic_error);
    // The same client and target work once the faults are gone, and only now is the working copy
    // replaced.
    Await(client.DownloadFileAsync("/a.txt", target));
    EXPECT_EQ(ReadFile(target), QByteArray(1000, 'a'));
    EXPECT_EQ(Await(client.GetSize("/")), 1000);
    // An error envelope in place of a size reports the service's status, not the null in it.
    _service->SetFaults([](const tools::SeenRequest&) { return tools::Fault{tools::Fault::Kind::ErrorEnvelope, {}}; });
    EXPECT_EQ(ErrorOf(client.GetSize("/")), "Unexpected response status: Error: Injected failure");
    _service->SetFaults([](const tools::SeenRequest&) {
        return tools::Fault{tools::Fault::Kind::Body, R"({"status":"Success","details":"","content":null})"};
    });
    // Null is no size, even with a Success status, whereas a null list of links is read as an
    // empty one.
    EXPECT_THROW(Await(client.GetSize("/")), JsonReadException);
    _service->ClearFaults();
}

TEST_F(ClientTest, PicturesAndBundlesComeDecoded)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // QImage::save does not create folders, so media has to exist first.
    QDir().mkpath(Remote("media"));
    ASSERT_TRUE(picture.save(Remote("media/pic.png")));
    WriteFile(Remote("media/bundle.rcc"), ReadFile(QStringLiteral(TEST_BUNDLE)));
    FileSyncClient client(QUrl(QString::fromStdString(_service->Endpoint())), KEY, PlatformType::Android);
    const auto tree = Await(client.GetMetaDataAsync("/media"));
    QMap<QString, QUrl> links;
    // WwwAsync takes URLs, not service paths, so each link is built from the record's id: id 7
    // becomes files/7, resolved against the endpoint.
    for (const auto& child : *tree->children) {
        links[child.name] =
            QUrl(QString::fromStdString(_service->Endpoint())).resolved(QUrl("files/" + QString::number(child.id)));
    }
    WwwAsync www;
    EXPECT_EQ(Await(www.GetTextureAsync(links["pic.png"])).size(), QSize(4, 3));
    const auto bundle = Await(www.GetAssetBundleAsync(links["bundle.rcc"]));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->IsLoaded());
    // Bytes that are no picture give a null image and no exception, so callers have to check for
    // it.
    EXPECT_TRUE(Await(www.GetTextureAsync(links["bundle.rcc"])).isNull());
}
