/*
 * Returns the product itself as the action sender; defined here because the conversion needs
 * Product's full type, which the header only forward-declares.
 */
#include "products/lmv/model/ILumivar.h"

#include "core/Product.h"

namespace lmv
{
IProductActionSender& ILumivar::getActionSender() { return getProduct(); }
} // namespace lmv
