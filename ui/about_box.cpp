#include "ui/about_box.h"

#include "ui/designed_control.h"
#include "ui/program_icon.h"
#include "ui/program_info.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace didirade {

namespace {

// Every text this box shows besides the program's own fixed texts.
const QString kCaptionTail = QStringLiteral(" のバージョン情報");
const QString kVersionHead = QStringLiteral("Version ");
const QString kOKCaption = QStringLiteral("OK");
// What the icon shows, for a listener.
const QString kIconNameTail = QStringLiteral(" のアイコン");

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    arrangeControls();
    connectHandlers();
    Form_Load();
}

void frmAbout::createControls()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_imgIcon = DesignedLabel(this, "imgIcon", 600, 600);
    m_lblTitle = DesignedLabel(this, "lblTitle", 3195, 240);
    m_lblVersion = DesignedLabel(this, "lblVersion", 2985, 225);
    m_lblCopyright = DesignedLabel(this, "lblCopyright", 3015, 375);

    m_cmdOK = DesignedButton<QPushButton>(this, "cmdOK", kOKCaption, 1380, 345);
    // Enter presses it as the default button; Esc closes the dialog as its cancel button would.
    m_cmdOK->setDefault(true);
    m_cmdOK->setFocus();
}

void frmAbout::arrangeControls()
{
    // The icon stands a little lower than the title, as designed.
    auto *iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, TwipsToPixels(75), 0, 0);
    iconColumn->addWidget(m_imgIcon, 0, Qt::AlignLeft);
    iconColumn->addStretch();

    // Columns: the icon with its gap, the indent of the lines under the title, the texts.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(
        TwipsToPixels(300), TwipsToPixels(120), TwipsToPixels(135), TwipsToPixels(60));
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, TwipsToPixels(825));
    grid->setColumnMinimumWidth(1, TwipsToPixels(135));
    grid->addLayout(iconColumn, 0, 0, 3, 1);
    grid->addWidget(m_lblTitle, 0, 1, 1, 2);
    grid->addWidget(m_lblVersion, 1, 2);
    grid->addWidget(m_lblCopyright, 2, 2);
    // The button stays clear of the copyright's last line, however tall the font makes it, by
    // twice the gap between rows: the copyright row is only as tall as its label.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, kRowGap, 0, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(m_cmdOK);
    grid->addLayout(buttonRow, 3, 0, 1, 3);
    SetDesignedRows(grid, {360, 360, 375, 345});
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAbout::connectHandlers()
{
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load()
{
    const QIcon icon = parentWidget() ? parentWidget()->windowIcon() : ProgramIcon();
    setWindowIcon(icon);
    m_imgIcon->setPixmap(icon.pixmap(m_imgIcon->sizeHint()));
    m_imgIcon->setAccessibleName(program::ApplicationTitle() + kIconNameTail);
    setWindowTitle(program::ApplicationTitle() + kCaptionTail);
    m_lblTitle->setText(program::ApplicationTitle());
    m_lblVersion->setText(kVersionHead + QString::number(program::kVersionMajor) + u'.'
        + QString::number(program::kVersionMinor) + u'.'
        + QString::number(program::kVersionRevision));
    m_lblCopyright->setText(program::CopyrightText() + u'\n' + program::CreditLine());
}

void frmAbout::cmdOK_Click()
{
    accept();
}

} // namespace didirade
