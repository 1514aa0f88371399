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
    registerProduct ("LMV", [] { return std::make_unique<lmv::Lumivar>(); });
    registerProduct ("CVN", [] { return std::make_unique<cvn::Corvane>(); });
    registerProduct ("TML", [] { return std::make_unique<tml::Tamsel>(); });
    registerProduct ("BRD", [] { return std::make_unique<brd::Brindle>(); });
    registerProduct ("OTR", [] { return std::make_unique<otr::Ostrel>(); });
    registerProduct ("VRN", [] { return std::make_unique<vrnt::Varnet>(); });
    registerProduct ("PLM", [] { return std::make_unique<plm::Pelmar>(); });
    registerProduct ("IVT", [] { return std::make_unique<ivt::IlseVarrowTool>(); });
    registerProduct ("DVK", [] { return std::make_unique<dvk::Dravik>(); });
    registerProduct ("FNC", [] { return std::make_unique<fnc::FncProduct>(); });
    registerProduct ("HVR", [] { return std::make_unique<hvr::Halvric>(); });
    registerProduct ("NVK", [] { return std::make_unique<nvk::Nuvik>(); });
    registerProduct ("KYR", [] { return std::make_unique<kyr::Kyrrin>(); });
}
