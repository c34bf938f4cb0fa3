// CZellomirCntrItem: an embedded picture and the document it belongs to.
#include "app/zellomircntritem.h"

CZellomirCntrItem::CZellomirCntrItem(const QImage& image, const QUrl& name, CZellomirDoc* document)
    : image(image), name(name), document(document)
{
}
