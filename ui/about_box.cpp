#include "ui/about_box.h"

#include "ui/caption_fit.h"
#include "ui/control_placement.h"
#include "ui/program_icon.h"
#include "ui/program_info.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPushButton>

namespace didirade {

namespace {

// Every text this box shows besides the program's own fixed texts.
const QString kCaptionTail = QStringLiteral(" のバージョン情報");
const QString kVersionHead = QStringLiteral("Version ");
const QString kOKCaption = QStringLiteral("OK");

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    connectHandlers();
    Form_Load();
    FitCaptions(this);
}

void frmAbout::createControls()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(4455), TwipsToPixels(1800));

    m_imgIcon = PlaceLabel(this, "imgIcon", TwipsRect(300, 195, 600, 600));
    m_lblTitle = PlaceLabel(this, "lblTitle", TwipsRect(1125, 120, 3195, 240));
    m_lblVersion = PlaceLabel(this, "lblVersion", TwipsRect(1260, 480, 2985, 225));
    m_lblCopyright = PlaceLabel(this, "lblCopyright", TwipsRect(1260, 840, 3015, 375));

    m_cmdOK = PlaceButton(this, "cmdOK", kOKCaption, TwipsRect(2955, 1395, 1380, 345));
    // Enter presses it as the default button; Esc closes the dialog as its cancel button would.
    m_cmdOK->setDefault(true);
    m_cmdOK->setFocus();
}

void frmAbout::connectHandlers()
{
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load()
{
    const QIcon icon = parentWidget() ? parentWidget()->windowIcon() : ProgramIcon();
    setWindowIcon(icon);
    m_imgIcon->setPixmap(icon.pixmap(m_imgIcon->size()));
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
