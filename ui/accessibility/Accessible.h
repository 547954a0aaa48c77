#pragma once

#include "ui/accessibility/AccessibleMirror.h"

#include <QWidget>

namespace kit {
class NavigationItem;
class View;
class ViewController;
}  // namespace kit

// Stable accessibility identifiers derived from the names in the code. They become the Qt
// object name of each view, so tests find controls by them; what a screen reader says comes
// from the kit (kit::AccessibleView). Nothing is assigned until
// Swizzler::shared().performSwizzlingsIfNeeded() has been called (see Swizzler.h).
//
// How a class takes part: inherit Accessible next to its kit base (kit class first) and list
// every stored property that holds a view or a bar item, with its name as declared:
//
//     class MyCell : public kit::TableViewCell, public Accessible {
//         Q_OBJECT
//     public:
//         QPointer<kit::Label> titleLabel;
//         QPointer<kit::Button> doneButton;
//         AccessibleMirror accessibleMirror() const override
//         {
//             return {"MyCell", {{"titleLabel", titleLabel}, {"doneButton", doneButton}}};
//         }
//     };
//
// The views get "MyCell.titleLabel" and "MyCell.doneButton"; a cell, header-footer view or
// collection cell met in a walk gets its own class name ("MyCell"). A subclass of a class
// with a table passes the superclass's table as the third argument:
//     return {"SubCell", {{"badgeView", badgeView}}, MyCell::accessibleMirror()};
// Rules: a label is cut at "." and its first non-empty part used; a label whose part contains
// "delegate" gets nothing; a property holding no view and no bar item is ignored; the
// superclass's part is applied once after each own property that got an identifier, and not
// at all when none did.
class Accessible {
public:
    virtual ~Accessible() = default;

    // The table of this object's stored properties.
    virtual AccessibleMirror accessibleMirror() const = 0;

    // Assigns identifiers to the views and bar items held in this object's properties.
    void setupAccessibilityIdentifiers() const;
};

// Assigns identifiers from one table (the default set-up of every Accessible).
void setupAccessibilityIdentifiers(const AccessibleMirror &mirror);

// The same for any view, controller or navigation item; one without a table has nothing to set.
void setupAccessibilityIdentifiers(QWidget *view);
void setupAccessibilityIdentifiers(kit::ViewController &viewController);
void setupAccessibilityIdentifiers(kit::NavigationItem &navigationItem);

// The object, its properties and everything below it. A controller: itself, its root view
// (loaded when needed), its navigation item. A view: a cell's own class name, its properties,
// then its children (a stack view's arranged subviews only, otherwise all subviews).
void recursivelyUpdateAccessibilityIdentifiers(kit::ViewController &viewController);
void recursivelyUpdateAccessibilityIdentifiers(QWidget *view);
void recursivelyUpdateAccessibilityIdentifiers(kit::NavigationItem &navigationItem);

// A navigation item's table: its left, right and back bar button items under "UINavigationItem".
AccessibleMirror navigationItemMirror(const kit::NavigationItem &navigationItem);

// Sets one identifier on a view (its object name).
void applyAccessibilityIdentifier(QWidget *view, const QString &identifier);
