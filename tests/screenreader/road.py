# The road a blind user walks, step by step: the keys, and what Orca must say (regular
# expressions, each found in one of its utterances after the last key; a list of them must all
# be said). `seek` presses a key until the words come, where the count of presses is the
# layout's, not what the user must hear. Steps whose words come from the view kit's side
# (sheets, wheels, the reminder's time field) are marked kit=True; they are asserted the same.

DAY = r"(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), \w+ \d+"


def home_and_a_new_list(step, seek):
    # Home: the list is named, and says its entries as the arrows reach them.
    step("home: the first entry", "Down", r"^Today\.?$")
    step("home: the Inbox", "Down", r"^Inbox\.?$")
    step("home: the new-list entry", "Down", r"^New list\.?$")
    step("new list: the sheet opens", "Return", r"New list", kit=True)
    step("new list: its name", "type:Groceries", None)
    step("new list: made, the keyboard on its row", "Return", r"^Groceries\.?$")
    # Opening a list beside home: the keyboard stays on home; the list that opened is told.
    step("home: the list opens, and is told", "Return", r"notification Groceries")
    step("list: its settings", "Tab", r"List settings push button")
    step("list: its tasks, named by the list", "Tab", r"^Groceries\.?$")
    step("list: add a task", "Tab", r"Add a task push button")


def editor_dates(step, seek):
    step("editor: opens", "Return", r"New task|Title", kit=True)
    step("editor: the title", "type:Milk", None)
    step("editor: due date", "Tab", r"^Due date push button")
    step("due date: the month, on today", "Return", DAY, kit=True)
    step("due date: the next day", "Right", DAY, kit=True)
    step("editor: due date says its value", "Return", r"^Due date, \w+.* push button")
    step("editor: reminder", "Tab", r"^Reminder push button")
    step("reminder: the sheet and its switch", "Return", r"check box not checked", kit=True)
    step("reminder: switched on", "space", r"^checked", kit=True)
    step("reminder: the time field says its value", "Tab", r"\d\d:\d\d spin button", kit=True)
    # A reminder of this minute is due at once, and the undo further on puts it back due: a day
    # later, it stays out of the road.
    step("reminder: a day later", "Up", None, kit=True)
    step("reminder: Tab leaves the field", "Tab", r"Close push button", kit=True)
    step("editor: reminder says its value", "Return", r"^Reminder, .*\d.* push button")


def custom_repeat(step, seek):
    step("editor: repeat", "Tab", r"^Repeat push button")
    step("repeat: the sheet's list is named", "Return", r"^Repeat\.?$", kit=True)
    seek("repeat: to its custom rule", "Down", r"^Custom\.?$", tries=12)
    # The pushed page is named by its title; its list says it as the keyboard enters it.
    step("custom: the page opens, its title said", "Return", r"^Custom\.?$")
    step("custom: the frequency", "Down", r"^Frequency, Daily")
    step("custom: its wheel opens", "Return", None)
    # A wheel is a spin button: what it sets, then the value it rests on; a turn says the value.
    step("custom: the wheel says what it sets", "Tab", r"^Frequency,? Daily spin button", kit=True)
    step("custom: weekly", "Down", r"^Weekly\.?$", kit=True)
    step("custom: back to the rows", "shift+Tab", None)
    seek("custom: to the interval", "Down", r"^Every, 1 week")
    step("custom: its wheel opens", "Return", None)
    step("custom: the interval wheel", "Tab", r"^Every,? 1 week spin button", kit=True)
    step("custom: every 2", "Down", r"^2 weeks\.?$", kit=True)
    step("custom: every 3", "Down", r"^3 weeks\.?$", kit=True)
    step("custom: back to the rows", "shift+Tab", None)
    # A weekday is a check box in the list: the keyboard stays on it, and its tick is said in
    # place as its new state.
    seek("custom: to Monday", "Down", r"^Monday check box not checked")
    step("custom: Monday chosen", "Return", r"^checked")
    seek("custom: to Wednesday", "Down", r"^Wednesday")
    step("custom: Wednesday chosen", "Return", r"^checked")
    seek("custom: to the due date's day", "Down", r"^Saturday check box checked")
    step("custom: its day taken away", "Return", r"^not checked")
    step("editor: repeat says its rule", "Escape", r"Repeat, Every 3 weeks on Monday, Wednesday push button")


def note_priority_save(step, seek):
    step("editor: notes", "Tab", r"^Notes push button")
    step("notes: open", "Return", r"Notes", kit=True)
    step("notes: typed", "type:Oat", None)
    seek("notes: to its Done button", "shift+Tab", r"Done push button", tries=4)
    step("notes: Done turns into Edit, told", "space", r"notification Edit")
    step("editor: notes says its value", "Escape", r"Notes, with a note push button")
    step("editor: priority", "Tab", r"^Priority push button")
    step("priority: the sheet's list is named", "Return", r"^Priority\.?$", kit=True)
    seek("priority: medium", "Down", r"^Medium\.?$", tries=4)
    step("editor: priority says its value", "Return", r"Priority, Medium push button")
    seek("editor: to save", "Tab", r"^Save push button", tries=4)
    step("list: saved, the keyboard back", "Return", r"Add a task push button")


def tick_and_undo(step, seek, row=r"Milk, .*not done, .*repeats.*medium priority, with a note"):
    # A tick by keys: Tab from the row reaches its check box, named with its task; the tick and
    # its undo are told.
    step("list: the task's row", ["shift+Tab", "Down"], row)
    # The rows' check boxes come last in the Tab order, after the screen's own controls.
    seek("row: its check box, named with the task", "Tab", r"Done, Milk check box not checked", tries=10)
    step("row: ticked, the banner told", "space",
         [r"^checked", r"notification Task completed\. Ctrl\+Z to undo"])
    step("row: undone, and told", "ctrl+z", r"notification Undone: Milk")


def search(step, seek):
    # The results and their count are told as they change.
    seek("home: to search", "Tab", r"Search text", tries=10)
    step("search: the results told", "type:milk", r"Results for .milk., 1 task",
         absent=r"0 completed")
    step("search: closed", "Escape", None)


def calendar(step, seek):
    seek("home: to the calendar", "Tab", r"Calendar push button", tries=10)
    step("calendar: opens on today", "Return", DAY, kit=True)
    step("calendar: the next day", "Right", DAY, kit=True)
    step("calendar: closed", "Escape", None)


def settings(step, seek):
    # The sheet reads no row's labels as its description; a pushed page says its title.
    seek("home: to settings", "Tab", r"^Settings push button", tries=10)
    step("settings: opens, no stray labels", "Return", r"Settings",
         absent=r"Take a short survey|Help translate", kit=True)
    seek("settings: to appearance", "Down", r"^Appearance")
    step("appearance: the page opens, its title said", "Return", r"^Appearance\.?$")
    step("settings: closed", "Escape", None)


def delete_a_list(step, seek):
    # The keyboard goes to the deleted list's neighbour in the home list, which is said.
    seek("home: back to its lists, on the list's row", "shift+Tab", r"^Groceries, 1\b", tries=10)
    step("list: opened again", "Return", r"notification Groceries")
    step("list: its settings", "Tab", r"List settings push button")
    step("list settings: open", "Return", r"List settings|Groceries", kit=True)
    seek("list settings: to its delete button", "Tab", r"Delete list push button", tries=6)
    step("delete: the alert", "Return", r"Delete this list and all of its tasks")
    seek("delete: its button", "Tab", r"^Delete push button", tries=3)
    step("delete: gone, the neighbour said", "Return", r"^Inbox\.?$")


def walk(step, seek):
    home_and_a_new_list(step, seek)
    editor_dates(step, seek)
    custom_repeat(step, seek)
    note_priority_save(step, seek)
    tick_and_undo(step, seek)
    search(step, seek)
    calendar(step, seek)
    settings(step, seek)
    delete_a_list(step, seek)
