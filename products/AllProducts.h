#pragma once

/** Registers every product of the kit, in a fixed order, under its product code.
    The kit core's start runs it; the first registration of a code stays in force. */
void zel_registerAllProducts();
