#pragma once

#include "products/lmv/model/Poser.h"
#include "ui/AppMsgListener.h"

#include <juce_data_structures/juce_data_structures.h>

class IProductActionSender;
class Product;

namespace comm
{
class Comm;
}

namespace lmv
{
class AuTabSvc;
class LmvPreferences;
class LmvState;
class MediaPeakCache;
class Score;
class SelectionSvc;
class Transport;
class TransportMgr;

/** The main product as every editor component sees it: the score and its services, the
    preferences and state, transport and host requests, undo and redo. Message thread only. */
class ILumivar : public legacy::AppMsgListener
{
public:
    virtual comm::Comm* getComm() = 0;
    /** A notification the product does not act on. */
    virtual void onScoreNotification() {}
    virtual Score* getScore() = 0;
    virtual SelectionSvc* getSelectionSvc() = 0;
    virtual Transport& getTransport() = 0;
    virtual TransportMgr* getTransportMgr() = 0;
    virtual LmvPreferences& getPreferences() = 0;
    /** Writes the preferences tree to "lmv-preferences.xml". */
    /** Writes the preferences file; the failure names the file. */
    virtual juce::Result savePreferences() = 0;
    virtual AuTabSvc* getAuTabSvc() = 0;
    virtual MediaPeakCache& getMediaPeakCache() = 0;
    /** A notification the product does not act on. */
    virtual void onEditorNotification() {}
    virtual void closeKeyEditor() = 0;
    ~ILumivar() override = default;
    virtual LmvState getState() = 0;
    /** 3 plays, 4 stops, any other kind is sent to the host as a transport request. */
    virtual void sendTransportAction (int kind) = 0;
    virtual void playFrom (Poser from) = 0;
    virtual void requestPlayLinePosition() = 0;
    virtual void bringKeyEditorToFront() = 0;
    virtual Product& getProduct() = 0;
    /** Where the editor's host requests go: the product itself. */
    virtual IProductActionSender& getActionSender();
    virtual bool isTempoCurveMissing() const = 0;
    virtual void requestTempoCurveAfterTrayOpened() = 0;
    virtual void sendUndo() = 0;
    virtual void sendRedo() = 0;
    /** Adds an audio track and returns its TRACK tree; never fails towards the caller. */
    virtual juce::ValueTree addAudioTrack (const juce::String& name) = 0;
    virtual bool isShellKindOne() const = 0;
};
} // namespace lmv
