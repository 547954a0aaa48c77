/*
 * Declares the two steps of showing bound views in a collection view: binding types are registered
 * first, then binding values are passed in to get filled views back.
 */
#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/binding/BindingType.h"

#include <vector>

// Registration and dequeuing of collection views through bindings. Supplementary views
// are registered under their binding type's element kind as well as the identifier.
void registerNibBindings(kit::CollectionView &collectionView, const std::vector<CellBindingType> &bindings,
                         const kit::NibRegistry &bundle = kit::NibRegistry::shared());
void registerSupplementaryNibBindings(kit::CollectionView &collectionView, const std::vector<SupplementaryBindingType> &bindings,
                                      const kit::NibRegistry &bundle = kit::NibRegistry::shared());
// No bundle here: the views are made from their class, not from a nib.
void registerClassBindings(kit::CollectionView &collectionView, const std::vector<CellBindingType> &bindings);
void registerSupplementaryClassBindings(kit::CollectionView &collectionView, const std::vector<SupplementaryBindingType> &bindings);

// The cell comes back already filled by `binding`, whose cell type must be registered on this
// collection view.
kit::CollectionViewCell *dequeueReusableCell(kit::CollectionView &collectionView, const ICellAnyBinding &binding,
                                             const kit::IndexPath &indexPath);
// The element kind is taken from `binding`, so the caller gives only the position.
kit::CollectionReusableView *dequeueSupplementaryView(kit::CollectionView &collectionView, const ISupplementaryAnyBinding &binding,
                                                      const kit::IndexPath &indexPath);
