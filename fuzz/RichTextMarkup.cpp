// The content's rich-text markup as the labels convert it. Beyond crashes, each run checks the converter's
// promise: the styled text holds no markup but the tags it makes, and every other character is escaped.
#include "FuzzSupport.h"

#include "platform/widgets/RichText.h"

#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

using namespace folivo;

namespace {

void CheckStyled(const QString& markup, const QString& styled)
{
    static const QRegularExpression made(QStringLiteral(
        R"(<b>|</b>|<u>|</u>|<br>|<font color="#[0-9a-f]{6}">|<font color="#[0-9a-f]{8}">|</font>|<a href="[^"<>]*">|</a>)"));
    static const QRegularExpression entity(QStringLiteral("&(?!amp;|lt;|gt;|quot;)"));
    QString rest = styled;
    rest.remove(made);
    if (rest.contains(QLatin1Char('<')) || rest.contains(QLatin1Char('>')) || rest.contains(entity)) {
        std::fprintf(stderr, "markup passed through:\n%s\nbecame\n%s\n", qPrintable(markup), qPrintable(styled));
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    const QString markup = QString::fromUtf8(fuzz::Bytes(data, size));
    const QString styled = RichText::toStyled(markup);
    CheckStyled(markup, styled);
    volatile qsizetype sink = styled.size() + RichText::toPlain(markup).size();
    sink = sink + RichText::linkText(markup, QStringLiteral("a")).size();
    return 0;
}
