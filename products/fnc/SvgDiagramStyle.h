#pragma once

namespace fnc
{
/** The geometry of a written diagram, in drawing units; the kit uses only the defaults. */
struct SvgDiagramStyle
{
    float kBaseStrokeWidth = 2.0f;
    float kMinStrokeWidth = 1.0f;
    float kMaxStrokeWidth = 2.0f;
    int kNumFrets = 10;
    int kNumStrings = 4;
    float kStringSep = 20.0f;
    float kFretSep = 20.0f;
    float kGridMarginLeft = 30.0f;
    float kGridMarginTop = 30.0f;
    float kGridMarginRight = 10.0f;
    float kGridMarginBottom = 10.0f;
    float kStringModeHeaderHeight = 12.0f;
    float kFontSizeFretSepRatio_finger = 0.6f;
    float kFontSizeFretSepRatio_stringMode = 0.36f;
    float kFontSizeFretSepRatio_chordName = 0.85f;
    float kFontSizeFretSepRatio_bassNote = 0.6f;
};
} // namespace fnc
