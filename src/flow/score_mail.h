// The hi-score screen's e-mail form: sending the stored best to the score collector without
// ever stopping the window. The send runs on a worker thread; its result comes back to the
// window's thread as a posted event. Meanwhile the form stays shown with "sending…" in its
// status band and its send picture disabled; the layer's close button gives the send up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "flow/mail_status.h"
#include "flow/score_send_job.h"
#include "mail/score_delivery.h"
#include "world/game_controls.h"

void Image19Click(GameControls& w);  // the form's send picture

// The send in flight, if any, is given up: its cancel switch pulled, its result to be thrown
// away, the form's send picture usable again. Returns at once.
void CancelScoreSend(GameControls& w);
// The hi-score layer closes: a send in flight is given up and a failure shown is forgotten.
void ScoreFormClosed(GameControls& w);

// Blocks, in real time, until no send is in flight, then runs what the worker posted to the
// window, so its result reaches the game now (a headless run's "wait mail").
void WaitForScoreSend(GameControls& w);

// Where the send stands, and the line the form's status band shows ("" for none).
const MailStatus& ScoreMailStatus();
std::string MailStatusLine();

// Once a turn: the "score sent" notice shows on the main menu for a few seconds after a send
// went through, while the hi-score layer is closed.
void UpdateSentNotice(GameControls& w, std::uint32_t nowMs);
inline constexpr std::uint32_t kSentNoticeMs = 4000;

// A new window starts with no send: whatever an earlier one left is given up.
void ResetScoreMail(GameControls& w);
// Where a send takes its settings from (read at each send) and what runs the dialogue;
// mail::DeliverScore unless a test puts a stand-in here.
void SetMailSettingsSource(std::function<mail::MailSettings()> source);
void SetScoreDeliverer(ScoreDeliverer deliver);
