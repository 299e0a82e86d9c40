/*
 * Tests that a ListView keeps one item for each element of its source list and rejects what it
 * cannot display. The fixture loads a scene with a holder, a filter item and an item template; the
 * tests then change the source list and read the result back through the views on the generated
 * items. The row's title passes from the model to the view's object name, which is what Titles
 * collects.
 */
#include "QmlScene.h"
#include "frame/mvvm/ListView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace folivo;
using folivo::test::LogCapture;
using folivo::test::QmlScene;

namespace {

// The smallest model a row can show. The tests give it the source list as parent, or create it on
// the stack.
class RowModel : public ViewModelBase {
    Q_OBJECT
public:
    explicit RowModel(QString title = {}, QObject* parent = nullptr) : ViewModelBase(parent), title(std::move(title)) {}
    QString title;
};

// A row's view: shows its model's title as the row's name.
class RowView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public ViewBase<RowModel>
#endif
{
    Q_OBJECT
public:
    using ViewBase<RowModel>::ViewBase;

protected:
    // Names the view, not the item, so the item's own name stays free for the list's renaming.
    void ViewModelUpdated() override { setObjectName(ViewModel()->title); }
};

// Takes the same model as RowView but is another class, which is how the header is told apart from
// the rows. The moc tool cannot follow a template as base class, so it is shown the plain View
// instead.
class OtherView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public ViewBase<RowModel>
#endif
{
    Q_OBJECT
public:
    using ViewBase<RowModel>::ViewBase;

protected:
    void ViewModelUpdated() override {}
};

struct ListFixture {
    ListFixture()
        : scene(
              R"(
Item {
    Item { id: holder; objectName: "holder"
        Item { objectName: "header"; OtherView { _viewModel: RowModel {} } }
    }
    Item { id: filter; RowView { _viewModel: RowModel {} } }
    ListView {
        objectName: "list"
        _viewModel: ListViewModel {}
        _listTransform: holder
        _filterByTemplate: filter
        _renameItems: true
        itemTemplate: Component { Item { objectName: "Row"; RowView {} } }
    }
})",
              "import FrameTest\n")
    {
        list = scene.Find<ListView>("list");
        holder = scene.Find<QQuickItem>("holder");
    }
    // Returns a value just so that it can initialise a member, which places the registration
    // before the scene is loaded.
    static bool Registered()
    {
        qmlRegisterType<RowView>("FrameTest", 1, 0, "RowView");
        qmlRegisterType<OtherView>("FrameTest", 1, 0, "OtherView");
        qmlRegisterType<RowModel>("FrameTest", 1, 0, "RowModel");
        return true;
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (QQuickItem* item : list->GetItems()) {
            // Relies on each generated item carrying a RowView, as the template provides.
            titles << Component::FindOn<RowView>(item)->objectName();
        }
        return titles;
    }
    // Must stay above scene: members are initialised in this order, and the scene's QML already
    // uses the registered types.
    bool registered = Registered();
    QmlScene scene;
    ListView* list = nullptr;
    QQuickItem* holder = nullptr;
    ObservableList source;
};

}  // namespace

TEST(ListView, BuildsOneItemPerElementAndFollowsChanges)
{
    ListFixture f;
    ASSERT_NE(f.list, nullptr);
    // The source list is the parent of the models and deletes them with itself.
    f.source.Add(new RowModel("a", &f.source));
    f.source.Add(new RowModel("b", &f.source));
    f.source.Add(new RowModel("c", &f.source));
    f.list->SetItemsSource(&f.source);
    EXPECT_EQ(f.Titles(), QStringList({"a", "b", "c"}));
    QStringList names;
    for (QQuickItem* item : f.list->GetItems()) {
        names << item->objectName();
    }
    // The number is the child position plus one: the first row stands at position 1 behind the
    // header and becomes Row2.
    EXPECT_EQ(names, QStringList({"Row2", "Row3", "Row4"}));            // the header keeps position 0
    EXPECT_EQ(f.holder->childItems().first()->objectName(), "header");  // another view type survives rebuilds

    // Step by step from a, b, c: a x b c, then a x b, then z x b, and after the move x b z.
    f.source.Insert(1, new RowModel("x", &f.source));
    f.source.RemoveAt(3);
    f.source.Replace(0, new RowModel("z", &f.source));
    f.source.Move(0, 2);
    EXPECT_EQ(f.Titles(), QStringList({"x", "b", "z"}));
    f.source.Clear();
    EXPECT_EQ(f.list->GetItemCount(), 0);
}

TEST(ListView, RefusesWhatItCannotShow)
{
    ListFixture f;
    f.list->SetItemsSource(&f.source);
    LogCapture log;
    QObject plain;
    // A plain QObject is logged and skipped; no empty item is made for it.
    f.source.Add(&plain);
    EXPECT_TRUE(log.Contains("could not be cast to ViewModelBase!"));
    EXPECT_EQ(f.list->GetItemCount(), 0);
    RowModel a("a");
    RowModel b("b");
    // Adding several elements in one change is refused with an exception that reaches the caller
    // of AddRange.
    EXPECT_THROW(f.source.AddRange({&a, &b}), std::logic_error);
    EXPECT_EQ(f.list->GetItemCount(), 0);
    f.list->SetIViewModel(new ListViewModel(f.list));
    EXPECT_TRUE(log.Contains("Don't replace the ViewModel on a ListView. Set the ItemsSource property instead."));
}

#include "ListViewTest.moc"
