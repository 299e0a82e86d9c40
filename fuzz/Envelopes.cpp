// The content service's JSON answers as the sync client reads them: the three envelopes and the check of a
// small downloaded body.
#include "FuzzSupport.h"

#include "filesync/client/FileSyncClient.h"
#include "filesync/client/WireProtocol.h"

using namespace folivo::filesync;

namespace {

// Adds up a node's numbers and text lengths, then those of its children, so that the whole tree is
// read. A node with id 1, size 2, name "a" and path "b" gives 5; with one child like itself it
// gives 10.
qint64 Walk(const ResourceMetaData& m)
{
    qint64 sum = m.id + m.size + m.name.size() + m.path.size();
    if (m.children) {
        for (const ResourceMetaData& child : *m.children) {
            sum += Walk(child);
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    folivo::fuzz::Start();
    const QByteArray text = folivo::fuzz::Bytes(data, size);
    volatile qint64 sink = 0;
    // Each reader has its own try, so that a refusal by one does not keep the same bytes from the
    // next.
    try {
        const MetaDataResponse r = ParseMetaDataResponse(text);
        if (r.content) {
            sink = sink + Walk(*r.content);
        }
    } catch (const JsonReadException&) {
    }
    try {
        sink = sink + ParseSizeResponse(text).content;
    } catch (const JsonReadException&) {
    }
    try {
        for (const ResourceFileLink& link : ParseFileLinksResponse(text).content) {
            sink = sink + link.id + link.link.size();
        }
    } catch (const JsonReadException&) {
    }
    QString details;
    // Outside any try: an unreadable status is expected as an empty result, not as an exception.
    if (const auto status = ReadEnvelopeStatus(text, &details)) {
        sink = sink + static_cast<int>(*status) + details.size();
    }
    try {
        FileSyncClient::ValidateBytes(text);
    } catch (const FileSyncClientException&) {
    }
    return 0;
}
