// The content's rich-text markup as the labels convert it.
#include "FuzzSupport.h"

#include "platform/widgets/RichText.h"

using namespace folivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    const QString markup = QString::fromUtf8(fuzz::Bytes(data, size));
    volatile qsizetype sink = RichText::toStyled(markup).size() + RichText::toPlain(markup).size();
    sink = sink + RichText::linkText(markup, QStringLiteral("a")).size();
    return 0;
}
