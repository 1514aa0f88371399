#pragma once

#include "core/NamedIdentifier.h"

#include <juce_data_structures/juce_data_structures.h>

/** Node types and property names of the parts tool's state tree and in-memory score state. */
namespace ivt::ids
{
#define IVT_ID(name) inline constexpr utils::NamedIdentifier<#name> name {};
// Node types.
IVT_ID (IVT_STATE)
IVT_ID (SCORE_STATE)
IVT_ID (PART_LIST)
IVT_ID (PART_ITEM)
// State properties.
IVT_ID (partTemplateFile)
IVT_ID (createPdf)
// Score state properties.
IVT_ID (scoreFile)
IVT_ID (currentPartIndex)
IVT_ID (procedureExportStatus)
IVT_ID (procedureExportMode)
// Why the last run made nothing or failed parts, for the status line; empty otherwise.
IVT_ID (procedureMessage)
// Part item properties; "failed" marks a part whose step the host reported as failed.
IVT_ID (name)
IVT_ID (partIndex)
IVT_ID (sibFile)
IVT_ID (exportStatus)
IVT_ID (selected)
IVT_ID (failed)
#undef IVT_ID
} // namespace ivt::ids
