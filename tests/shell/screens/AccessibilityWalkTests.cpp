#include "ScreenTour.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLineEdit>
#include <QTextEdit>

namespace screentour {
namespace {

class AccessibilityWalk : public ScreenTour {};

bool isCell(QWidget *w) { return qobject_cast<kit::TableViewCell *>(w) || qobject_cast<kit::CollectionViewCell *>(w); }
// A cell that shows no text and no picture (a blank day before the first of the month) is
// nothing to act on.
bool showsNothing(QWidget *cell)
{
    if (!kit::AccessibleView::name(cell).isEmpty())
        return false;
    for (auto *image : cell->findChildren<kit::ImageView *>())
        if (image->isVisible() && image->image())
            return false;
    return true;
}

bool isContainer(QWidget *w) { return qobject_cast<kit::TableView *>(w) || qobject_cast<kit::CollectionView *>(w); }

// Every control and every row a user can act on says what it is, in words, and keeps its
// identifier as its object name only.
TEST_F(AccessibilityWalk, EveryControlAndRowHasANameInWordsAndARole)
{
    QStringList unnamed;
    for (const Stop &stop : stops()) {
        const auto screen = open(stop);
        if (!screen)
            continue;
        std::vector<QWidget *> widgets = interactiveWidgets(screen->view());
        for (QWidget *w : screen->view()->findChildren<QWidget *>())
            if (isCell(w) && w->isVisible() && w->width() > 0 && w->height() > 0 && !showsNothing(w))
                widgets.push_back(w);
        for (QWidget *w : widgets) {
            // A table or collection is met as the list its scroll area is, a field as its editor.
            QWidget *met = w;
            if (isContainer(w))
                if (auto *area = w->findChild<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
                    met = area;
            if (qobject_cast<kit::TextField *>(w))
                if (auto *editor = w->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
                    editor && !editor->isHidden())
                    met = editor;
            if (qobject_cast<kit::TextView *>(w))
                if (auto *editor = w->findChild<QTextEdit *>(QString(), Qt::FindDirectChildrenOnly);
                    editor && !editor->isHidden())
                    met = editor;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(met);
            ASSERT_TRUE(iface) << describe(w).toStdString();
            const QString name = iface->text(QAccessible::Name);
            const QAccessible::Role role = iface->role();
            const bool badRole = role == QAccessible::Client || role == QAccessible::NoRole;
            // A table or collection is named by its rows; it needs only its role.
            const bool badName = !isContainer(w) && (name.trimmed().isEmpty() || name == w->objectName());
            if (badRole || badName)
                unnamed << QStringLiteral("%1: %2 (role %3, name “%4”)").arg(stop.name(), describe(w)).arg(int(role)).arg(name);
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " without a name or role:\n" << unnamed.join('\n').toStdString();
}

}  // namespace
}  // namespace screentour
