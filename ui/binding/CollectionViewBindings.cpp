/*
 * Connects binding types to a collection view. Registration files each nib or class under the view
 * class's unqualified name, and dequeuing derives the same name from the binding value, so a
 * binding's type must be registered before a view is asked for. Supplementary views must match on
 * the element kind too. The binding then fills the view before the caller gets it.
 */
#include "ui/binding/CollectionViewBindings.h"

#include "platform/kit/views/Nib.h"

void registerNibBindings(kit::CollectionView &collectionView, const std::vector<CellBindingType> &bindings, const kit::NibRegistry &bundle)
{
    for (const CellBindingType &b : bindings) {
        const QString identifier = reuseIdentifier(b.cellAnyType);
        // One name does two jobs, nib lookup in `bundle` and reuse identifier, so a view class and
        // its nib have to be renamed together.
        collectionView.registerNib(kit::Nib::named(identifier, bundle), identifier);
    }
}

void registerSupplementaryNibBindings(kit::CollectionView &collectionView, const std::vector<SupplementaryBindingType> &bindings,
                                      const kit::NibRegistry &bundle)
{
    for (const SupplementaryBindingType &b : bindings) {
        const QString identifier = reuseIdentifier(b.supplementaryAnyType);
        collectionView.registerSupplementaryNib(kit::Nib::named(identifier, bundle), b.elementKind, identifier);
    }
}

void registerClassBindings(kit::CollectionView &collectionView, const std::vector<CellBindingType> &bindings)
{
    for (const CellBindingType &b : bindings)
        collectionView.registerClass(b.cellAnyType, reuseIdentifier(b.cellAnyType));
}

void registerSupplementaryClassBindings(kit::CollectionView &collectionView, const std::vector<SupplementaryBindingType> &bindings)
{
    for (const SupplementaryBindingType &b : bindings)
        collectionView.registerSupplementaryClass(b.supplementaryAnyType, b.elementKind, reuseIdentifier(b.supplementaryAnyType));
}

kit::CollectionViewCell *dequeueReusableCell(kit::CollectionView &collectionView, const ICellAnyBinding &binding,
                                             const kit::IndexPath &indexPath)
{
    kit::CollectionViewCell *cell = collectionView.dequeueReusableCell(reuseIdentifier(binding.dynamicCellAnyType()), indexPath);
    // Bound on every dequeue, since a reused cell may still show the content of the row it served
    // before.
    binding.bindAny(cell);
    return cell;
}

kit::CollectionReusableView *dequeueSupplementaryView(kit::CollectionView &collectionView, const ISupplementaryAnyBinding &binding,
                                                      const kit::IndexPath &indexPath)
{
    // Kind and identifier both come from the binding value, so they agree with what its type
    // registered.
    kit::CollectionReusableView *view = collectionView.dequeueReusableSupplementaryView(
        binding.dynamicElementKind(), reuseIdentifier(binding.dynamicSupplementaryAnyType()), indexPath);
    binding.bindAny(view);
    return view;
}
