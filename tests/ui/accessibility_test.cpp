// What a screen reader hears, through Qt's accessibility interface, which feeds AT-SPI on Linux
// and UI Automation on Windows: a name for every control that takes the focus, the main window
// as a window, named icons, and the cause of a failure reachable by Tab.
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/message_box_effects.h"
#include "ui/option_dialog.h"
#include "window_world.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <map>

using namespace didirade;
using namespace didirade::test;

namespace {

// Asks Qt's accessibility layer for the object's name, the text a screen reader announces; an
// object with no interface gives an empty string.
QString accessibleName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// Every control of the window that Tab can reach, by its object name.
QList<QWidget *> focusable(QWidget *window)
{
    // TabFocus is tested as a bit of the policy, so StrongFocus and WheelFocus also count, and
    // isVisibleTo skips controls hidden inside the window.
    QList<QWidget *> found;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(window))
            found << child;
    }
    return found;
}

// The names each focusable control must have: none may be empty or "...", and each browse
// button says which file it chooses, beyond its access key.
using Names = std::map<QString, QString>;

// Keys are object names and values are accessible names, which may differ from the captions: a
// browse button is named after the file it picks.
const Names kMainWindowNames = {
    {QStringLiteral("txtZBR00TextData"),
        QStringLiteral(
            "入力する「Windows版ズバロプロ野球'00」のチームデータのテキストファイル(M):")},
    {QStringLiteral("cmdDesignateZBR00File"), QStringLiteral("入力ファイルを参照")},
    {QStringLiteral("txtOldZBRTextData"),
        QStringLiteral(
            "出力する「旧Windows版ズバロプロ野球」のチームデータのテキストファイル(L):")},
    {QStringLiteral("cmdDesignateOldZBRFile"), QStringLiteral("出力ファイルを参照")},
    {QStringLiteral("cmdOption"), QStringLiteral("オプション(P)...")},
    {QStringLiteral("cmdConvert"), QStringLiteral("旧Win版ズバのチームテキストに変換(C)")},
    {QStringLiteral("cmdReadme"), QStringLiteral("Readme.txtを表示(S)...")},
    {QStringLiteral("cmdAbout"), QStringLiteral("バージョン情報(A)...")},
    {QStringLiteral("cmdExit"), QStringLiteral("終了(X)")},
};

// Each window has its own map, since cmdOK is also the About box's button name.
const Names kOptionDialogNames = {
    {QStringLiteral("chkConvertUniform"),
        QStringLiteral("UNIFORM項目の\"_h\"を\"1\"に、\"_v\"を\"2\"に変換する(C)")},
    {QStringLiteral("chkCutUniform"),
        QStringLiteral("UNIFORM項目が4文字以上の場合、強制的に3文字にカットする(U)")},
    {QStringLiteral("chkExeTextEditor"),
        QStringLiteral("変換後のチームデータのテキストファイルをテキストエディタで表示する(S)")},
    {QStringLiteral("txtTextEditor"), QStringLiteral("使用するテキストエディタ(E):")},
    {QStringLiteral("cmdDesignateFile"), QStringLiteral("テキストエディタを選ぶ")},
    {QStringLiteral("cmdOK"), QStringLiteral("OK")},
    {QStringLiteral("cmdCancel"), QStringLiteral("キャンセル")},
};

const Names kAboutBoxNames = {
    {QStringLiteral("cmdOK"), QStringLiteral("OK")},
};

// Every focusable control must have an entry and exactly the expected name. The count comparison
// at the end then shows that no expected control is missing or hidden, as long as object names
// within a window are distinct.
void compareNames(QWidget *window, const Names &expected)
{
    QStringList seen;
    for (QWidget *control : focusable(window)) {
        const QString name = control->objectName();
        seen << name;
        const auto wanted = expected.find(name);
        QVERIFY2(
            wanted != expected.end(), qPrintable(name + QStringLiteral(" has no expected name")));
        QCOMPARE(accessibleName(control), wanted->second);
    }
    QCOMPARE(seen.size(), qsizetype(expected.size()));
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasAName();
    void theMainWindowIsAWindow();
    void iconsSayWhatTheyShow_data();
    void iconsSayWhatTheyShow();
    void tabReachesTheDetailsOfAMessage();
};

void AccessibilityTest::everyControlHasAName()
{
    // All three windows are shown at once, so visibility is real when focusable() checks it.
    WindowWorld world;
    frmRURAR window(world.context());
    frmOption dialog(world.context());
    frmAbout box;
    window.show();
    dialog.show();
    box.show();
    compareNames(&window, kMainWindowNames);
    compareNames(&dialog, kOptionDialogNames);
    compareNames(&box, kAboutBoxNames);
    // The captions stay as they are.
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cmdDesignateZBR00File"))->text(),
        QStringLiteral("参照(&I)..."));
    // The options dialog's browse button keeps its bare "..." caption, while its accessible name
    // says what it chooses.
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("cmdDesignateFile"))->text(),
        QStringLiteral("..."));
}

void AccessibilityTest::theMainWindowIsAWindow()
{
    WindowWorld world;
    frmRURAR window(world.context());
    window.show();
    // The window itself must be reported with the Window role, with its title as its name.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Didirade"));
    // Its controls are still its children to assistive technology.
    QVERIFY(face->childCount() > 0);
}

void AccessibilityTest::iconsSayWhatTheyShow_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("name");
    // Each row pairs a style value passed to MakeMessageBox with the name its icon must be
    // announced by.
    QTest::newRow("information") << 64 << QStringLiteral("情報のアイコン");
    QTest::newRow("warning") << 48 << QStringLiteral("警告のアイコン");
    QTest::newRow("stop") << 16 << QStringLiteral("エラーのアイコン");
}

void AccessibilityTest::iconsSayWhatTheyShow()
{
    QFETCH(int, style);
    QFETCH(QString, name);
    const auto message = MakeMessageBox(QStringLiteral("text"), QStringLiteral("title"), style, {});
    message->show();
    // The icon label is found by the object name Qt's message box gives it; a missing label fails
    // the row.
    auto *icon = message->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    QVERIFY(icon);
    QCOMPARE(accessibleName(icon), name);

    // The About box's icon is checked in every row as well; its name does not depend on the style.
    frmAbout box;
    box.show();
    QCOMPARE(accessibleName(box.findChild<QLabel *>(QStringLiteral("imgIcon"))),
        QStringLiteral("Didirade のアイコン"));
}

void AccessibilityTest::tabReachesTheDetailsOfAMessage()
{
    const QString cause = QStringLiteral("in.txt: ファイルが見つかりません");
    const auto message
        = MakeMessageBox(QStringLiteral("チームデータのテキストファイルの入力に失敗しました。"),
            QStringLiteral("title"), 16, cause);
    message->show();
    QVERIFY(QTest::qWaitForWindowExposed(message.get()));
    // The button in the action role is the one that reveals the details; the loop keeps the last
    // such button.
    QPushButton *show = nullptr;
    for (QPushButton *button : message->findChildren<QPushButton *>()) {
        if (message->buttonRole(button) == QMessageBox::ActionRole)
            show = button;
    }
    QVERIFY(show);
    // Focus is set on that button first, so the Tab presses below start from inside the box.
    show->setFocus();
    show->click();
    auto *details = message->findChild<QTextEdit *>();
    QVERIFY(details && details->isVisible());
    // The details field, shown by the click, must carry its own accessible name.
    QCOMPARE(accessibleName(details), QStringLiteral("詳細"));
    // Tab goes round the box and comes to the details.
    bool reached = false;
    // Each press goes to whichever widget holds the focus now. The loop stops as soon as the
    // details field has it and fails after five presses.
    for (int i = 0; i < 5 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = QApplication::focusWidget() == details;
    }
    QVERIFY(reached);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(details);
    QVERIFY(face && face->textInterface());
    QAccessibleTextInterface *text = face->textInterface();
    // The cause must be readable in full through the text interface, from character 0 to the count
    // it reports.
    QCOMPARE(text->text(0, text->characterCount()), cause);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
