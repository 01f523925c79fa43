// The drawn rows of long lists: what a refill announces, and a list as tall as its rows inside a page.
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/row_list_model.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

namespace {

// Rows by id with one text each: "a=1" is the row "a" with the title "1".
std::vector<RowListItem> rowsOf(const std::vector<std::pair<const char*, const char*>>& rows) {
    std::vector<RowListItem> items;
    for (const auto& [id, title] : rows) {
        RowListItem item;
        item.id = QString::fromLatin1(id);
        item.title = QString::fromLatin1(title);
        items.push_back(item);
    }
    return items;
}

}  // namespace

class RowListTest : public QObject {
    Q_OBJECT
  private slots:
    // The same rows in the same order announce only the runs of rows whose texts changed, each once; rows
    // added, removed or moved fill the list again.
    void aRefillAnnouncesOnlyWhatChanged() {
        using Rows = std::vector<std::pair<const char*, const char*>>;
        struct Case {
            const char* what;
            Rows before;
            Rows after;
            int resets;
            std::vector<std::pair<int, int>> changed;  // first and last row of each announced run
        };
        const std::vector<Case> cases = {
            {"nothing changed", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}, 0, {}},
            {"one text",
             {{"a", "1"}, {"b", "2"}, {"c", "3"}},
             {{"a", "1"}, {"b", "9"}, {"c", "3"}},
             0,
             {{1, 1}}},
            {"two runs",
             {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}},
             {{"a", "7"}, {"b", "8"}, {"c", "3"}, {"d", "9"}},
             0,
             {{0, 1}, {3, 3}}},
            {"a row added", {{"a", "1"}}, {{"a", "1"}, {"b", "2"}}, 1, {}},
            {"a row removed", {{"a", "1"}, {"b", "2"}}, {{"b", "2"}}, 1, {}},
            {"two rows swapped", {{"a", "1"}, {"b", "2"}}, {{"b", "2"}, {"a", "1"}}, 1, {}},
            {"emptied", {{"a", "1"}}, {}, 1, {}},
        };
        for (const Case& c : cases) {
            RowListModel model;
            model.setRows(rowsOf(c.before));
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
            model.setRows(rowsOf(c.after));
            QVERIFY2(resets.count() == c.resets, c.what);
            std::vector<std::pair<int, int>> runs;
            for (const QList<QVariant>& signal : changed)
                runs.emplace_back(signal.at(0).value<QModelIndex>().row(),
                                  signal.at(1).value<QModelIndex>().row());
            QVERIFY2(runs == c.changed, c.what);
            QCOMPARE(model.rows().size(), c.after.size());
            for (std::size_t i = 0; i < c.after.size(); ++i)
                QCOMPARE(model.rows()[i].title, QString::fromLatin1(c.after[i].second));
        }
    }

    // The list takes the height of all its rows, follows rows added and removed and a new row height, and
    // never scrolls itself.
    void aPageListIsAsTallAsItsRows() {
        RowListModel model;
        PageListView list;
        RowListDelegate::Look look;
        look.height = 50;
        auto* delegate = new RowListDelegate(look, &list);
        list.setItemDelegate(delegate);
        list.setModel(&model);
        list.resize(400, list.height());
        list.show();
        QCOMPARE(list.height(), 0);
        model.setRows(rowsOf({{"a", "1"}, {"b", "2"}, {"c", "3"}}));
        QCOMPARE(list.height(), 150);
        model.setRows(rowsOf({{"a", "1"}}));
        QCOMPARE(list.height(), 50);
        look.height = 80;
        delegate->setLook(look);
        list.fitHeight();
        QCOMPARE(list.height(), 80);
        QCOMPARE(list.verticalScrollBar()->maximum(), 0);
    }

    // A row's drawn buttons are no widgets a Tab reaches: the menu key offers them for the current row, and
    // the one chosen is told as if it had been clicked.
    void theMenuKeyOffersTheCurrentRowsButtons() {
        RowListModel model;
        PageListView list;
        auto* delegate = new RowListDelegate(RowListDelegate::Look{}, &list);
        list.setItemDelegate(delegate);
        list.setModel(&model);
        std::vector<RowListItem> rows = rowsOf({{"a", "1"}, {"b", "2"}});
        rows[1].buttons = {
            {QStringLiteral("remind"), Icon::Message, QStringLiteral("Copy fee reminder"), false},
            {QStringLiteral("collect"), Icon::Payments, QStringLiteral("Collect"), true}};
        model.setRows(rows);
        list.resize(400, list.height());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentIndex(model.index(1));
        QSignalSpy clicked(delegate, &RowListDelegate::buttonClicked);
        QStringList offered;
        auto* poll = new QTimer(&list);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, &offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) return;
            poll->stop();
            for (const QAction* action : menu->actions()) offered << action->text();
            menu->setActiveAction(menu->actions().at(1));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll->start();
        QTest::keyClick(&list, Qt::Key_Menu);
        QCOMPARE(offered, QStringList({QStringLiteral("Copy fee reminder"), QStringLiteral("Collect")}));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);
        QCOMPARE(clicked.at(0).at(1).toString(), QStringLiteral("collect"));
    }
};

TESSARO_UI_TEST(RowListTest);

}  // namespace tessaro::test

#include "row_list_test.moc"
