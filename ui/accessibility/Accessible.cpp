/*
 * Turns the tables that objects give of their properties into identifiers of the form
 * "ClassName.property" and writes them to views and bar items. One helper applies a single table;
 * the recursive functions walk a controller or a view tree and call it for every object that has a
 * table. A parent's table is applied before its children are visited, so where two rules name the
 * same view, the later write stays.
 */
#include "ui/accessibility/Accessible.h"

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/presentation/NavigationItem.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/lists/TableViewHeaderFooterView.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewController.h"

#include <QStringList>

namespace {

// The first non-empty part of the label cut at "."; empty when there is none.
QString labelPart(const QString &label)
{
    // Empty parts are skipped, so ".title.text" gives "title" and "..." gives nothing.
    const QStringList parts = label.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.front();
}


// The prefix comes from the table in hand, so a view inherited from MyCell is named
// "MyCell.titleLabel" even when the object is a SubCell. Reaching the superclass more than once
// only writes the same names again.
void setup(const AccessibleMirror *mirror)
{
    for (const AccessibleProperty &property : mirror->properties) {
        // The view is held by a QPointer, so one destroyed since the table was built reads as null
        // and is skipped here.
        if (!property.view && !property.barItem)
            continue;
        const QString part = labelPart(property.label);
        // The comparison is case-sensitive: "delegateView" is skipped, while "tableDelegate" still
        // gets an identifier.
        if (part.isEmpty() || part.contains(QLatin1String("delegate")))
            continue;
        const QString identifier = mirror->className + QLatin1Char('.') + part;
        if (property.view)
            applyAccessibilityIdentifier(property.view, identifier);
        else
            property.barItem->setAccessibilityIdentifier(identifier);
        if (mirror->superclass)
            setup(mirror->superclass.get());
    }
}

bool isReusableCell(const QWidget *view)
{
    return dynamic_cast<const kit::TableViewCell *>(view) || dynamic_cast<const kit::TableViewHeaderFooterView *>(view)
        || dynamic_cast<const kit::CollectionViewCell *>(view);
}

QList<QWidget *> walkedChildren(QWidget *view)
{
    // The stack test comes first, since a stack that also passed the next test would give all its
    // subviews and not just the arranged ones.
    if (auto *stack = dynamic_cast<kit::StackView *>(view))
        return stack->arrangedSubviews();
    if (auto *kitView = dynamic_cast<kit::View *>(view))
        return kitView->subviews();
    QList<QWidget *> children;
    for (QObject *child : view->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Child objects that are not widgets, and children that are windows of their own such as
        // dialogs, are left out of the walk.
        if (widget && !widget->isWindow())
            children.append(widget);
    }
    return children;
}

}  // namespace

// The leading :: is needed, because inside the class the member's own name hides the free
// functions.
void Accessible::setupAccessibilityIdentifiers() const
{
    ::setupAccessibilityIdentifiers(accessibleMirror());
}

void setupAccessibilityIdentifiers(const AccessibleMirror &mirror)
{
    setup(&mirror);
}

void setupAccessibilityIdentifiers(QWidget *view)
{
    // Accessible is not a base of QWidget, so the cast crosses to the other base of the object's
    // real class and gives null for a view without a table.
    if (auto *accessible = dynamic_cast<const Accessible *>(view))
        accessible->setupAccessibilityIdentifiers();
}

void setupAccessibilityIdentifiers(kit::ViewController &viewController)
{
    if (auto *accessible = dynamic_cast<const Accessible *>(&viewController))
        accessible->setupAccessibilityIdentifiers();
}

void setupAccessibilityIdentifiers(kit::NavigationItem &navigationItem)
{
    setupAccessibilityIdentifiers(navigationItemMirror(navigationItem));
}

void recursivelyUpdateAccessibilityIdentifiers(kit::ViewController &viewController)
{
    setupAccessibilityIdentifiers(viewController);
    recursivelyUpdateAccessibilityIdentifiers(viewController.view());
    setupAccessibilityIdentifiers(viewController.navigationItem());
}

void recursivelyUpdateAccessibilityIdentifiers(QWidget *view)
{
    if (!view)
        return;
    // The class name comes from Qt's meta-object, so a cell class without Q_OBJECT gets the name
    // of its nearest base that has it.
    if (isReusableCell(view))
        applyAccessibilityIdentifier(view, kit::NibRegistry::unqualified(view->metaObject()->className()));
    setupAccessibilityIdentifiers(view);
    for (QWidget *child : walkedChildren(view))
        recursivelyUpdateAccessibilityIdentifiers(child);
}

void recursivelyUpdateAccessibilityIdentifiers(kit::NavigationItem &navigationItem)
{
    setupAccessibilityIdentifiers(navigationItem);
}

AccessibleMirror navigationItemMirror(const kit::NavigationItem &navigationItem)
{
    // The kit keeps no separate back item: the back button is drawn by the bar itself.
    return {QStringLiteral("UINavigationItem"),
            {{QStringLiteral("leftBarButtonItem"), navigationItem.leftBarButtonItem()},
             {QStringLiteral("rightBarButtonItem"), navigationItem.rightBarButtonItem()},
             {QStringLiteral("backBarButtonItem"), nullptr}}};
}

// The view must not be null: a null would fail the cast and then be dereferenced below. The
// callers in this file check before they call.
void applyAccessibilityIdentifier(QWidget *view, const QString &identifier)
{
    if (auto *kitView = dynamic_cast<kit::View *>(view)) {
        kitView->setAccessibilityIdentifier(identifier);
        return;
    }
    view->setObjectName(identifier);
}
