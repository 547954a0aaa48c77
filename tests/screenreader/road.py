# The road a blind user walks, step by step: the keys, and what Orca must say (a regular
# expression, found in one of its utterances within half a second of the last key).
# kit=True marks words that come from the view kit's side (sheets that speak as they open,
# wheels, the reminder's time field); they are asserted as the user needs them all the same.


def walk(step, send, settle):
    # Home: the list is named, and says its entries as the arrows reach them.
    step("home: the first entry", "Down", r"^Today\.?$")
    step("home: the Inbox", "Down", r"^Inbox\.?$")
    step("home: the new-list entry", "Down", r"^New list\.?$")
    step("new list: the sheet opens", "Return", r"New list dialog", kit=True)
    step("new list: its name", "type:Groceries", None)
    step("new list: created", "Return", None)
    # The list's screen, beside home: its list of tasks is named by the list.
    step("list: its settings", ["Return", "Tab"], r"List settings push button")
    step("list: its tasks, named by the list", "Tab", r"^Groceries\.?$")
    step("list: add a task", "Tab", r"Add a task push button")
    # The editor: each button says what it sets and, once set, its value.
    step("editor: opens", "Return", r"New task dialog|Title", kit=True)
    step("editor: the title", "type:Milk", None)
    step("editor: due date", "Tab", r"^Due date push button")
    step("editor: reminder", "Tab", r"^Reminder push button")
    step("editor: repeat", "Tab", r"^Repeat push button")
    step("editor: notes", "Tab", r"^Notes push button")
    step("editor: priority", "Tab", r"^Priority push button")
    step("editor: the list, with its role", "Tab", r"^List, Groceries push button")
    step("priority: the sheet's list is named", ["shift+Tab", "Return"], r"^Priority\.?$", kit=True)
    step("priority: medium", ["Down", "Down", "Down"], r"^Medium\.?$")
    step("editor: priority says its value", "Return", r"Priority, Medium push button")
    step("notes: open", ["shift+Tab", "Return"], r"Notes (dialog|text)", kit=True)
    step("notes: typed", "type:Oat", None)
    step("editor: notes says its value", "Escape", r"Notes, with a note push button")
    step("editor: to save", ["Tab", "Tab", "Tab"], r"^Save push button")
    step("list: saved, the keyboard back", "Return", r"Add a task push button")
    step("list: the task's row", ["shift+Tab", "Down"], r"Milk, .*not done, .*medium priority, with a note")
