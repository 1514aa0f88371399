#pragma once

namespace brd
{
/** What the walking-bass panel asks of its product. */
class IBrindle
{
public:
    /** Fetches the selection, generates the line and writes it. */
    virtual void fetchAndWrite() = 0;
    /** Destroys the panel; the state keeps its last position. */
    virtual void closeGadget() = 0;

protected:
    ~IBrindle() = default;
};
} // namespace brd
