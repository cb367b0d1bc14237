// Creating a control at its designed place, named with its design name so that tests find it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace didirade {

template<typename Control>
Control *PlaceControl(QWidget *parent, const char *name, QRect geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

/// A label's caption starts at its top left corner and is never read as markup.
inline QLabel *PlaceLabel(QWidget *parent, const char *name, QRect geometry)
{
    auto *label = PlaceControl<QLabel>(parent, name, geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

inline QPushButton *PlaceButton(
    QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = PlaceControl<QPushButton>(parent, name, geometry);
    button->setText(caption);
    return button;
}

} // namespace didirade
