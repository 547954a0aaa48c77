#pragma once

#include <QAccessibleWidget>

namespace kit {

// What a screen reader learns of a kit view: a role from its kind and a name in the user's
// words. An accessible name set on the view wins; otherwise a button says its title, a text
// field its placeholder, a label its text, a cell the texts it shows, and a control without
// text of its own (a switch, a field without placeholder) the label beside it in its row.
// The accessibility identifier stays the object name and is never read out.
class AccessibleView : public QAccessibleWidget {
public:
    explicit AccessibleView(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The name a screen reader would read for the view (empty when it has none).
    static QString name(const QWidget *widget);
    // The role the kit gives the view.
    static QAccessible::Role role(const QWidget *widget);
    // Makes the kit's interfaces the ones Qt hands out for kit views; once per process.
    static void install();
};

}  // namespace kit
