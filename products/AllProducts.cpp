/*
 * Lists the kit's product classes by hand, one registration call for each, so a new product needs
 * both its include and its line here.
 */
#include "products/AllProducts.h"

#include "core/ProductRegistry.h"
#include "products/lmv/model/Lumivar.h"
#include "products/cvn/Corvane.h"
#include "products/tml/Tamsel.h"
#include "products/brd/Brindle.h"
#include "products/otr/Ostrel.h"
#include "products/vrnt/Varnet.h"
#include "products/plm/Pelmar.h"
#include "products/ivt/IlseVarrowTool.h"
#include "products/dvk/Dravik.h"
#include "products/fnc/FncProduct.h"
#include "products/hvr/Halvric.h"
#include "products/nvk/Nuvik.h"
#include "products/kyr/Kyrrin.h"

void zel_registerAllProducts()
{
    // The calls run from top to bottom. Should two classes ever share a code, the upper line would
    // win, so moving a line can change which product answers.
    registerProductClass<lmv::Lumivar>();
    registerProductClass<cvn::Corvane>();
    registerProductClass<tml::Tamsel>();
    registerProductClass<brd::Brindle>();
    registerProductClass<otr::Ostrel>();
    registerProductClass<vrnt::Varnet>();
    registerProductClass<plm::Pelmar>();
    registerProductClass<ivt::IlseVarrowTool>();
    registerProductClass<dvk::Dravik>();
    registerProductClass<fnc::FncProduct>();
    registerProductClass<hvr::Halvric>();
    registerProductClass<nvk::Nuvik>();
    registerProductClass<kyr::Kyrrin>();
}
