/*
 * Keeps the reminders in a JSON file and caches none of them: each operation loads the list,
 * changes it and writes it back if needed. What is held in memory is shown_, which pairs reminder
 * numbers with notification ids so that cancelling can close them. It starts empty in each run, so
 * notifications from an earlier run cannot be closed from here.
 */
#include "game/shell/device/ReminderSchedule.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceServices.h"

namespace Frostline::Device {

namespace fs = std::filesystem;

std::string ReminderSchedule::FilePath() {
  return (fs::path(Engine::Application::persistentDataPath()) / FileName).string();
}

int64_t ReminderSchedule::NowMs() {
  // Setting an empty function brings the system clock back.
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void ReminderSchedule::SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

std::vector<Reminder> ReminderSchedule::Load() {
  std::vector<Reminder> list;
  std::ifstream in(FilePath());
  // A missing file is the normal empty schedule, so it is not logged.
  if (!in) return list;
  // With exceptions turned off, malformed text gives a discarded value, which then fails the
  // is_object test.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("Reminders") || !doc["Reminders"].is_array()) {
    Engine::Log::Warning("reminders: " + FilePath() + " is not a schedule; starting an empty one");
    return list;
  }
  for (const auto& e : doc["Reminders"]) {
    if (!e.is_object()) continue;
    Reminder r;
    r.No = e.value("No", 0);
    r.Title = e.value("Title", std::string());
    r.Text = e.value("Text", std::string());
    r.DueMs = e.value("DueMs", int64_t{0});
    // A negative interval would move the due time backwards in ShowDue, so it is read as "once".
    r.RepeatMs = std::max<int64_t>(0, e.value("RepeatMs", int64_t{0}));
    list.push_back(std::move(r));
  }
  return list;
}

void ReminderSchedule::Save(const std::vector<Reminder>& list) {
  const std::string path = FilePath();
  // An empty schedule is stored as no file at all, which Load reads back as an empty list.
  if (list.empty()) {
    std::error_code ec;
    fs::remove(path, ec);
    return;
  }
  nlohmann::json doc;
  doc["Reminders"] = nlohmann::json::array();
  for (const auto& r : list) {
    doc["Reminders"].push_back(
        {{"No", r.No}, {"Title", r.Title}, {"Text", r.Text}, {"DueMs", r.DueMs}, {"RepeatMs", r.RepeatMs}});
  }
  if (!Engine::Application::EnsureDirectory(Engine::Application::persistentDataPath())) return;
  // Written beside and renamed over, so a failed write never leaves half a schedule.
  const std::string tmp = path + ".tmp";
  {
    // The enclosing scope closes this stream before the rename, so the file is complete when it
    // takes the real name.
    std::ofstream out(tmp, std::ios::trunc);
    out << doc.dump(1);
    out.flush();
    if (!out.good()) {
      std::error_code ec;
      fs::remove(tmp, ec);
      Engine::Log::Warning("reminders: cannot write " + path);
      return;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) Engine::Log::Warning("reminders: cannot write " + path + " (" + ec.message() + ")");
}

void ReminderSchedule::Add(const Reminder& reminder) {
  auto list = Load();
  std::erase_if(list, [&](const Reminder& r) { return r.No == reminder.No; });
  list.push_back(reminder);
  Save(list);
}

void ReminderSchedule::Cancel(int no) {
  auto list = Load();
  const size_t before = list.size();
  std::erase_if(list, [&](const Reminder& r) { return r.No == no; });
  if (list.size() != before) Save(list);
  auto& services = Engine::DeviceServices::Get();
  // Runs even if the number was not in the schedule: a one-time reminder leaves the list when
  // shown, while its notification may still be open.
  std::erase_if(shown_, [&](const std::pair<int, uint32_t>& s) {
    if (s.first != no) return false;
    services.CloseNotification(s.second);
    return true;
  });
}

void ReminderSchedule::CancelAll() {
  if (!Load().empty()) Save({});
  auto& services = Engine::DeviceServices::Get();
  for (const auto& s : shown_) services.CloseNotification(s.second);
  shown_.clear();
}

int ReminderSchedule::ShowDue(int64_t nowMs) {
  auto list = Load();
  int shown = 0;
  bool changed = false;
  auto& services = Engine::DeviceServices::Get();
  for (auto it = list.begin(); it != list.end();) {
    if (it->DueMs > nowMs) {
      ++it;
      continue;
    }
    // An id of 0 means there is nothing to close later. The reminder still counts as shown and
    // moves on, so a failing service is not asked again at every check.
    if (const uint32_t id = services.ShowNotification("Frostline", it->Title, it->Text)) shown_.emplace_back(it->No, id);
    ++shown;
    changed = true;
    // With DueMs 1000, RepeatMs 500 and nowMs 2300, the step is (1300 / 500 + 1) * 500 = 1500, so
    // the next time is 2500. The + 1 keeps it strictly after now even when now falls exactly on a
    // repeat: 2000 also gives 2500.
    if (it->RepeatMs > 0) {
      // A long sleep shows one reminder, not one per missed interval.
      it->DueMs += ((nowMs - it->DueMs) / it->RepeatMs + 1) * it->RepeatMs;
      ++it;
    } else {
      it = list.erase(it);
    }
  }
  if (changed) Save(list);
  return shown;
}

}  // namespace Frostline::Device
