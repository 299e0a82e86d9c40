#include "BookScreensSupport.h"
#include "frame/settings/IOConfig.h"
#include "library/screens/cards/PublicationCardView.h"
#include "library/screens/cards/RectInnerContentAsyncLoader.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/widgets/ScrollView.h"
#include "ui/widgets/Spinner.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;

namespace {

// A list of cards in a scroll view of phone size, `columns` across; every card 200 wide, 300 high.
QByteArray ListScene(int cards, int columns, int maximum)
{
    QByteArray body =
        "Item { width: 412; height: 600\n"
        "ScrollView { id: scroll; objectName: \"scroll\"; anchors.fill: parent; vertical: true;"
        " horizontal: false; content: holder\n"
        "Grid { id: holder; objectName: \"holder\"; columns: " +
        QByteArray::number(columns) + "\n";
    for (int i = 0; i < cards; ++i) {
        body += "PublicationCard { objectName: \"c" + QByteArray::number(i) + "\"; width: 100; height: 300 }\n";
    }
    body +=
        "} }\nRectInnerContentAsyncLoader { objectName: \"loader\"; _scrollRect: scroll; _viewportRect: scroll;"
        " _contentsHolder: holder; _maximumCountPreviewImagesInRAM: " +
        QByteArray::number(maximum) + " }\n}";
    return body;
}

class CoverLoader : public test::LibraryTest {
protected:
    void SetUp() override
    {
        test::LibraryTest::SetUp();
        test::UseAppLanguage(device, QStringLiteral("en"));
    }
    void TearDown() override
    {
        scene.reset();
        books.clear();
        test::DropAppLanguage();
        Device::SetCurrent(nullptr);
        test::LibraryTest::TearDown();
    }
    void Make(int cards, int columns, int maximum, int withoutImage = -1)
    {
        for (int i = 0; i < cards; ++i) {
            auto publication = std::make_shared<Publication>();
            publication->directory = QStringLiteral("b") + QString::number(i);
            publication->title = publication->directory;
            if (i != withoutImage) {
                publication->image = QStringLiteral("cover.png");
                const QString path =
                    IOConfig::Join(IOConfig::Join(IOConfig::ALL_BOOKS_META_DATA_PATH(), publication->directory),
                                   QStringLiteral("cover.png"));
                QDir().mkpath(QFileInfo(path).absolutePath());
                QImage image(30, 42, QImage::Format_RGB32);
                image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
                ASSERT_TRUE(image.save(path));
            }
            books.push_back(
                std::unique_ptr<PublicationViewModel>(PublicationViewModel::CreateFromPublication(publication)));
        }
        scene = std::make_unique<test::LibraryScene>(ListScene(cards, columns, maximum), QSizeF(412, 600));
        ASSERT_NE(scene->Root(), nullptr);
        for (int i = 0; i < cards; ++i) {
            scene->Find<QQuickItem>(QStringLiteral("c") + QString::number(i))
                ->setProperty("viewModel", QVariant::fromValue(books[static_cast<size_t>(i)].get()));
        }
        test::ProcessEvents();
        loader = scene->Find<RectInnerContentAsyncLoader>(QStringLiteral("loader"));
        scroll = scene->Find<ScrollView>(QStringLiteral("scroll"));
        ASSERT_TRUE(loader && scroll);
        loader->Reset();
    }
    // Lets the routine load what is queued, one cover a frame.
    void Drain()
    {
        for (int i = 0; i < 40 && loader->IsLoading(); ++i) {
            test::Clock().Step(1.0 / 60);
            test::ProcessEvents();
        }
    }
    int Held() const { return static_cast<int>(loader->Loaded().size() + loader->Queue().size()); }
    QList<PublicationViewModel*> InView() const
    {
        QList<PublicationViewModel*> out;
        for (QQuickItem* card : loader->VisibleCards()) {
            if (auto* view = card->findChild<PublicationCardView*>()) {
                out.append(view->ViewModel());
            }
        }
        return out;
    }
    int LoadedCovers() const
    {
        return static_cast<int>(
            std::count_if(books.cbegin(), books.cend(), [](const auto& b) { return !b->PreviewImage().isNull(); }));
    }

    FakeDevice device;
    std::vector<std::unique_ptr<PublicationViewModel>> books;
    std::unique_ptr<test::LibraryScene> scene;
    RectInnerContentAsyncLoader* loader = nullptr;
    ScrollView* scroll = nullptr;
};

}  // namespace

// Scrolling down a list of 20 releases the covers at its top as new ones come; loaded and queued stay at the
// maximum, and every card in view has its cover once the frames have run.
TEST_F(CoverLoader, ScrollingDownReleasesTheTop)
{
    Make(20, 1, 7);
    loader->SetCurrentObjectsForLoadingContent();
    Drain();
    EXPECT_EQ(LoadedCovers(), 2);
    for (int y = 150; y <= 20 * 300 - 600; y += 150) {
        scroll->SetContentY(y);
        EXPECT_LE(Held(), 7) << y;
        Drain();
        for (PublicationViewModel* book : InView()) {
            EXPECT_FALSE(book->PreviewImage().isNull()) << y << " " << book->Directory().toStdString();
        }
    }
    EXPECT_LE(LoadedCovers(), 7);
    EXPECT_TRUE(books.front()->PreviewImage().isNull());
    EXPECT_FALSE(books.back()->PreviewImage().isNull());
    EXPECT_TRUE(loader->ImageLoadedExecutedMinOneTime());

    // Back up to the top: now the far end goes.
    scroll->SetContentY(0);
    Drain();
    EXPECT_FALSE(books.front()->PreviewImage().isNull());
    EXPECT_TRUE(books.back()->PreviewImage().isNull());
}

// More cards in view than the maximum (a tablet's grid): none of them loses its cover.
TEST_F(CoverLoader, ACardInViewKeepsItsCover)
{
    Make(24, 4, 3);
    loader->SetCurrentObjectsForLoadingContent();
    Drain();
    const QList<PublicationViewModel*> first = InView();
    ASSERT_GT(first.size(), 3);
    scroll->SetContentY(40);
    Drain();
    for (PublicationViewModel* book : InView()) {
        EXPECT_FALSE(book->PreviewImage().isNull()) << book->Directory().toStdString();
    }
}

// Without a maximum every cover loads at the reset and none is ever released; a book without an image name
// counts as loaded without anything being read.
TEST_F(CoverLoader, WithoutAMaximumEverythingLoads)
{
    Make(10, 1, -1, 3);
    Drain();
    EXPECT_EQ(loader->Loaded().size(), 10);
    EXPECT_EQ(LoadedCovers(), 9);
    EXPECT_TRUE(books[3]->PreviewImage().isNull());
    scroll->SetContentY(1500);
    Drain();
    EXPECT_EQ(LoadedCovers(), 9);
    EXPECT_TRUE(loader->Queue().isEmpty());
}

// A hidden list loads nothing; a reset during loading stops the routine and keeps the covers it loaded.
TEST_F(CoverLoader, HiddenAndReset)
{
    Make(10, 2, -1);
    loader->SetFrameBudgetMs(0);  // one cover per frame, so that the reset meets a running routine
    test::Clock().Step(1.0 / 60);
    test::ProcessEvents();
    test::Clock().Step(1.0 / 60);
    test::ProcessEvents();
    const int loadedBefore = LoadedCovers();
    ASSERT_GT(loadedBefore, 0);
    ASSERT_TRUE(loader->IsLoading());
    loader->SetMaximumCountPreviewImagesInRAM(7);
    loader->Reset();
    EXPECT_FALSE(loader->IsLoading());
    Drain();
    EXPECT_EQ(LoadedCovers(), loadedBefore);

    scene->Root()->setVisible(false);
    test::ProcessEvents();
    EXPECT_FALSE(loader->LoadAllImages());
    EXPECT_TRUE(loader->Queue().isEmpty());
}

// Only cards in view turn their spinners: a turning spinner out of sight would keep the window drawing at rest.
TEST_F(CoverLoader, SpinnersTurnOnlyInView)
{
    Make(20, 1, 7);
    loader->SetCurrentObjectsForLoadingContent();
    const auto turning = [&](int card) {
        auto* spinner = scene->Find<QQuickItem>(QStringLiteral("c") + QString::number(card))
                            ->findChild<QQuickItem*>(QStringLiteral("cardSpinner"));
        const auto* turner = spinner != nullptr ? spinner->findChild<Spinner*>() : nullptr;
        return turner != nullptr && spinner->isVisible() && turner->IsSpinning();
    };
    EXPECT_TRUE(turning(0));  // its cover is still on its way
    EXPECT_FALSE(turning(19));
    Drain();
    EXPECT_FALSE(turning(0));
    scroll->SetContentY(20 * 300 - 600);  // the end of the list
    auto* last = scene->Find<QQuickItem>(QStringLiteral("c19"))->findChild<PublicationCardView*>();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->InView());
    EXPECT_EQ(turning(19), last->SpinnerVisible()) << books.back()->PreviewImage().isNull();
}
